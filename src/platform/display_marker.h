#pragma once

#include <QObject>
#include <memory>

// Whether the program has read every input event the display server made up
// to now. Events come from the server in the order it made them, but the
// program reads them on a thread of its own, which a loaded machine may hold
// up: a key the server has already made and stamped can still be on its way.
// A marker sent through the server comes back in the same stream as those
// keys, after every one made before it, and says the server's own time when it
// was made (the clock the keys are stamped by).
class DisplayMarker : public QObject {
    Q_OBJECT
public:
    explicit DisplayMarker(QObject* parent = nullptr);
    ~DisplayMarker() override;

    // Sends a marker; returned() comes once every event the server made before
    // it has been handled. False where the display server takes none (on a
    // platform drawing into memory, or one without X11): nothing comes then,
    // and what was queued is all there is.
    bool send();

signals:
    // The last marker sent is back; `serverTime` is the server's clock when it
    // made it, in milliseconds (as the key events' stamps).
    void returned(quint64 serverTime);

private:
    struct X;
    std::unique_ptr<X> m_x;
};
