#pragma once

#include <qcoro/qcorotask.h>
#include <QImage>
#include <QUrl>

// Loads images from the image host (or a file) with a small in-memory cache.
// A failed load yields a null image; callers show their placeholder ground.
namespace ImageLoader {

QCoro::Task<QImage> load(QUrl url);
QImage loadFile(const QString& path);
void clearCache();

}  // namespace ImageLoader
