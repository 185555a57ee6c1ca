#pragma once

#include "widgets/scaffold.h"

class ZoomableImage;

// A full-screen zoomable photo under the title bar "Foto"; on a desktop-width
// window the side menu stands beside it. It has no drawer; back closes it.
class PhotoViewerPage : public Scaffold {
    Q_OBJECT
public:
    explicit PhotoViewerPage(const QString& title, QWidget* parent = nullptr);
    ZoomableImage* view() const { return m_view; }

protected:
    ZoomableImage* m_view;
};

// The photo at an address (the image host).
class PhotodetailPage : public PhotoViewerPage {
    Q_OBJECT
public:
    explicit PhotodetailPage(const QString& photo, const QString& title = QStringLiteral("Foto"),
                             QWidget* parent = nullptr);
    QString photo() const { return m_photo; }

private:
    QString m_photo;
};
