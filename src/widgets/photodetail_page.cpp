/*
 * Pages that show one zoomable photo under an app bar. PhotoViewerPage builds the bar and the
 * view; PhotodetailPage fills the view from an address loaded asynchronously, and
 * PhotodetailpathPage fills it at once from a local file.
 */
#include "widgets/photodetail_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include "widgets/app_bar.h"
#include "widgets/desktop_panel_body.h"
#include "widgets/image_loader.h"
#include "widgets/photodetailpath_page.h"
#include "widgets/zoomable_image.h"

PhotoViewerPage::PhotoViewerPage(const QString& title, QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBar(title));
    m_view = new ZoomableImage;
    column->addWidget(new DesktopPanelBody(m_view), 1);
}

PhotodetailPage::PhotodetailPage(const QString& photo, const QString& title, QWidget* parent)
    : PhotoViewerPage(title, parent), m_photo(photo) {
    setObjectName(QStringLiteral("PhotodetailPage"));
    // The image may arrive after the view is gone; the guarded pointer then skips setImage.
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
