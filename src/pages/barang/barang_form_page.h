#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <memory>
#include <optional>

#include "apiservice/repository.h"
#include "widgets/bottom_sheet.h"
#include "widgets/form.h"
#include "widgets/scaffold.h"

class CircleImage;
class QPushButton;
class QToolButton;

// The product form, adding a product (`BarangaddPage`) or changing one
// (`BarangeditPage`). Labels, checks, messages, the photo and the save are one
// design; `Kind` holds every difference between the two.
class BarangFormPage : public Scaffold {
    Q_OBJECT
public:
    struct Kind {
        const char* screen;  // the name it is registered and found under
        const char* title;
        Scaffold::Menu menu;  // the add form has the back arrow, the edit form the menu
        // Reads the categories, then the record; shows the stored photo and opens
        // the photos in a viewer; saves as an update of the product.
        bool edits;
        bool barcode;  // the "Barcode*" row with "Scan Barcode"; the barcode is sent
        // Shelf, weight and unit behind a toggle beside "Import Excel" (shown
        // always otherwise).
        bool extrasToggle;
    };
    static const Kind kAdd;
    static const Kind kEdit;

    // `idBarang`: the product to change (the list row's id), unused when adding.
    explicit BarangFormPage(const Kind& kind, QString idBarang = {}, QWidget* parent = nullptr);

    const Kind& kind() const { return m_kind; }
    QString idBarang() const { return m_idBarang; }
    TextField* nama() const { return m_nama; }
    TextField* stok() const { return m_stok; }
    TextField* barcode() const { return m_barcode; }  // null in the edit form
    TextField* hargaDasar() const { return m_hargaDasar; }
    TextField* hargaJual() const { return m_hargaJual; }
    DropdownField* kategori() const { return m_kategori; }
    TextField* letakRak() const { return m_letakRak; }
    TextField* berat() const { return m_berat; }
    TextField* satuan() const { return m_satuan; }
    QPushButton* scanButton() const { return m_scan; }  // null in the edit form
    QPushButton* tambahKategori() const { return m_tambahKategori; }
    QPushButton* toggle() const { return m_toggle; }       // null in the edit form
    QPushButton* importExcel() const { return m_import; }  // null in the edit form
    QPushButton* simpan() const { return m_simpan; }
    CircleImage* photoCircle() const { return m_circle; }
    QToolButton* cameraButton() const { return m_camera; }
    QToolButton* binButton() const { return m_bin; }
    BottomSheet* sheet() const { return m_sheet; }
    // The photo picked here and not yet sent.
    std::optional<QString> photo() const { return m_photo; }
    bool extrasShown() const { return m_extrasShown; }

private:
    TextField* buildTextField(const QString& label, Qt::InputMethodHints keyboard,
                              const QString& hint = {});
    QWidget* photoArea();
    QWidget* extras();
    void showPhoto();
    QString storedPhotoAddress() const;
    void openPhoto();
    void openCamera();
    void deletePhoto();
    void toggleExtras();
    void setExtrasShown(bool shown);
    QCoro::Task<void> getKategori();
    QCoro::Task<void> getBarang();
    void submit();
    QCoro::Task<void> save();

    const Kind& m_kind;
    QString m_idBarang;
    QString m_idToko;
    Repository m_repository;
    Form m_form;
    std::optional<QString> m_photo;
    std::optional<QString> m_storedPhoto;
    bool m_extrasShown = false;
    bool m_saving = false;

    CircleImage* m_circle = nullptr;
    QToolButton* m_camera = nullptr;
    QToolButton* m_bin = nullptr;
    QPointer<BottomSheet> m_sheet;
    TextField* m_nama = nullptr;
    TextField* m_stok = nullptr;
    TextField* m_barcode = nullptr;
    TextField* m_hargaDasar = nullptr;
    TextField* m_hargaJual = nullptr;
    DropdownField* m_kategori = nullptr;
    TextField* m_letakRak = nullptr;
    TextField* m_berat = nullptr;
    TextField* m_satuan = nullptr;
    QWidget* m_extras = nullptr;
    QPushButton* m_scan = nullptr;
    QPushButton* m_tambahKategori = nullptr;
    QPushButton* m_toggle = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_simpan = nullptr;
};
