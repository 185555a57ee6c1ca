#pragma once

#include "pages/photodetail_page.h"

// The photo in a file the user has just picked and not yet uploaded.
class PhotodetailpathPage : public PhotoViewerPage {
    Q_OBJECT
public:
    explicit PhotodetailpathPage(const QString& photo, QWidget* parent = nullptr);
    QString photo() const { return m_photo; }

private:
    QString m_photo;
};
