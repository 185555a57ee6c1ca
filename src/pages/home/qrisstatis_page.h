#pragma once

#include <QPointer>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class BottomSheet;
class QLabel;
class QPushButton;

// The shop's static QRIS image ("QRIS STATIS"): shows the uploaded image and
// uploads a new one.
class QrisstatisPage : public Scaffold {
    Q_OBJECT
public:
    explicit QrisstatisPage(QWidget* parent = nullptr);

    // Missing while the record has no file name (absent, empty or "null").
    bool hasImage() const;
    QString imageAddress() const;
    QPushButton* imageBox() const { return m_box; }
    QPushButton* uploadButton() const { return m_upload; }

private:
    void getToko();
    void openCamera();
    void updateQrisstatis(const QString& path);
    void showImage();

    Repository m_repository;
    QString m_idToko;
    QString m_qrisStatis;
    QPushButton* m_box;
    QPushButton* m_upload;
    QImage m_image;
    QPointer<BottomSheet> m_sheet;
};

// For a shop without a QRIS code: the brochure and where a code is obtained.
class StandingbrosurPage : public Scaffold {
    Q_OBJECT
public:
    explicit StandingbrosurPage(QWidget* parent = nullptr);
    static QString brochureAddress();
};
