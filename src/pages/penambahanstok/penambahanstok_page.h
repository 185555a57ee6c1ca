#pragma once

#include <qcoro/qcorotask.h>
#include <QHash>
#include <QPointer>
#include <memory>

#include "apiservice/repository.h"
#include "models/barang_model.h"
#include "widgets/alert_dialog.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class BarangRows;
class PagedListView;
class QToolButton;
class RowPhotos;

// Stock just delivered: the store's products (search by name or barcode, typed
// or scanned), each with its photo; a tap asks the quantity added and posts it.
class PenambahanstokPage : public Scaffold {
    Q_OBJECT
public:
    explicit PenambahanstokPage(QWidget* parent = nullptr);

    PagedListView* list() const { return m_list; }
    RowPhotos* photos() const;
    QToolButton* scanButton() const { return m_scan; }
    // The quantity dialog while it is open, and its field.
    AlertDialog* dialog() const { return m_dialog; }
    TextField* jumlahField() const { return m_jumlahField; }
    QString chosenId() const { return m_chosenId; }

    // Whether a quantity text is a whole number the backend can take.
    static bool isWholeNumber(const QString& text);

private:
    void openDialog(const ResultBarangModel& row);
    void penambahanStok();

    Repository m_repository;
    PagedListView* m_list = nullptr;
    BarangRows* m_rows = nullptr;  // the photo rows, with the store id read at opening
    QToolButton* m_scan = nullptr;
    QString m_chosenId;
    QString m_chosenName;
    QString m_jumlah;  // the quantity typed: kept from one dialog to the next
    QPointer<AlertDialog> m_dialog;
    QPointer<TextField> m_jumlahField;
};
