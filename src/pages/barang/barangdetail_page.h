#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class CircleImage;
class QPushButton;
class TextField;

// One product, read only: its photo (a tap shows it full screen), every field
// as the server sent it, selectable for copying, and "Kembali".
class BarangdetailPage : public Scaffold {
    Q_OBJECT
public:
    explicit BarangdetailPage(const QString& idBarang, QWidget* parent = nullptr);

    // The field under this label ("Harga Dasar*", "Berat"), or null.
    TextField* field(const QString& label) const;
    QList<TextField*> fields() const { return m_fields; }
    CircleImage* photoCircle() const { return m_photoCircle; }
    QPushButton* kembaliButton() const { return m_kembali; }
    // Where the photo is on the image host; empty while there is no photo name.
    QString photoAddress() const;

private:
    void getBarang();
    void openPhoto();
    TextField* buildTextField(const QString& label, const QString& hint,
                              Qt::InputMethodHints keyboard);

    Repository m_repository;
    QString m_idBarang;
    QString m_idToko;
    std::optional<QString> m_photo = QString();  // "" until the record comes
    CircleImage* m_photoCircle = nullptr;
    QList<TextField*> m_fields;
    QPushButton* m_kembali = nullptr;
};
