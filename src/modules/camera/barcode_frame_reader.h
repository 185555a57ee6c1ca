#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

class QVideoFrame;
class QVideoSink;

// Reads a linear barcode from the frames of a video sink. One frame at a time is
// decoded, from a copy, on a worker thread; frames arriving meanwhile are
// dropped, so a slow decoder never queues frames or holds the UI back. After the
// first code it takes no more frames.
class BarcodeFrameReader : public QObject {
    Q_OBJECT
public:
    explicit BarcodeFrameReader(QVideoSink* sink, QObject* parent = nullptr);

    int framesDecoded() const { return m_decoded; }  // taken and decoded so far
    bool busy() const { return m_busy; }

    // The code in an image: linear formats only; nullopt when there is none.
    static std::optional<QString> decode(const QImage& image);

Q_SIGNALS:
    void codeRead(const QString& code);

private:
    void take(const QVideoFrame& frame);
    void decoded();

    QFutureWatcher<std::optional<QString>> m_watcher;
    int m_decoded = 0;
    bool m_busy = false;  // until the result is read, not only until the worker ends
    bool m_done = false;
};
