#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

#include "apiservice/repository.h"

class BottomSheet;
class QPushButton;
class QToolButton;
class StoreFields;

// The store's logo on the registration form: a pink circle until a photo is
// chosen, then the photo cropped to the circle.
class PhotoCircle : public QWidget {
    Q_OBJECT
public:
    explicit PhotoCircle(QWidget* parent = nullptr);
    void setPhoto(const QString& path);
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

// The registration form of a new store, reached with an e-mail address the
// backend has verified. It posts the store with its logo once the terms are
// accepted, and then leads to the store sign-in.
class DaftartokoPage : public QWidget {
    Q_OBJECT
public:
    explicit DaftartokoPage(QString email, QWidget* parent = nullptr);

    QString email() const { return m_emailText; }
    QString photo() const { return m_photo; }
    StoreFields* fields() const { return m_fields; }
    QPushButton* registerButton() const { return m_daftar; }
    QToolButton* cameraButton() const { return m_camera; }
    QToolButton* deleteButton() const { return m_delete; }
    PhotoCircle* photoCircle() const { return m_circle; }

private:
    QWidget* photoArea();
    void askForPhoto();
    void openCamera();
    void setPhoto(const QString& path);
    void deletePhoto();
    void submit();
    QCoro::Task<void> addToko(QString photo, QString nama, QString alamat, QString phone,
                              QString email, QString slogan, QString password);

    QString m_emailText;
    Repository m_repository;
    QString m_photo;
    StoreFields* m_fields;
    PhotoCircle* m_circle = nullptr;
    QToolButton* m_camera = nullptr;
    QToolButton* m_delete = nullptr;
    QPushButton* m_daftar;
    QPointer<BottomSheet> m_sheet;
    bool m_sending = false;
};
