#pragma once

#include <QString>
#include <optional>

#include "apiservice/repository.h"
#include "widgets/paged_list.h"
#include "widgets/scaffold.h"

class RowCardView;

// The store chooser of a report: the signed-in store first, then, at a head
// office, the further stores it may report on. A tap opens the report of the
// chooser's kind for that store. One screen for both reports.
class LaporankeuangandaftarPage : public Scaffold {
    Q_OBJECT
public:
    enum class Kind { Kasir, Ppob };

    struct Store {
        std::optional<QString> id_toko;  // none while the signed-in store is unknown
        QString nama;
        QString email;
    };

    explicit LaporankeuangandaftarPage(Kind kind, QWidget* parent = nullptr);

    PagedRowsModel<Store>* model() const { return m_model; }
    RowCardView* view() const { return m_view; }
    // The name of the report screen a tap opens.
    QString reportScreen() const;

private:
    QCoro::Task<void> getToko();
    QCoro::Task<void> getLaporankeuangankasirdaftar();
    void open(const Store& store);

    Repository m_repository;
    Kind m_kind;
    PagedRowsModel<Store>* m_model;
    RowCardView* m_view;
};
