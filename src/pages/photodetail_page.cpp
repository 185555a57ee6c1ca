/*
 * Gives two full-screen photo pages a shared zoomable viewer. One fetches its photo from an
 * address asynchronously, and the other reads a local file while it is being built.
 */
#include "pages/photodetail_page.h"

#include <QPointer>

#include "pages/photodetailpath_page.h"
#include "widgets/image_loader.h"
#include "widgets/zoomable_image.h"

PhotoViewerPage::PhotoViewerPage(const QString& title, QWidget* parent)
    : Scaffold(title, Scaffold::Menu::PanelOnly, parent) {
    m_view = new ZoomableImage;
    setContent(m_view);
}

PhotodetailPage::PhotodetailPage(const QString& photo, const QString& title, QWidget* parent)
    : PhotoViewerPage(title, parent), m_photo(photo) {
    setObjectName(QStringLiteral("PhotodetailPage"));
    // A guarded pointer, so an image that arrives after the page and its view were destroyed is
    // dropped instead of written into a freed widget.
    QPointer<ZoomableImage> view(m_view);
    auto task = ImageLoader::load(QUrl(photo));
    QCoro::connect(std::move(task), this, [view](const QImage& image) {
        if (view) {
            view->setImage(image);
        }
    });
}

PhotodetailpathPage::PhotodetailpathPage(const QString& photo, QWidget* parent)
    : PhotoViewerPage(QStringLiteral("Foto"), parent), m_photo(photo) {
    setObjectName(QStringLiteral("PhotodetailpathPage"));
    m_view->setImage(ImageLoader::loadFile(photo));
}
