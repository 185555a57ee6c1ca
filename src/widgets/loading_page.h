#pragma once

#include <QPointer>

#include "widgets/overlay.h"

// The modal loading dialog shown while a write runs. Neither a tap beside it nor
// the back action closes it; the caller closes it by its handle when the work ends, even when an
// alert has opened above it meanwhile.
class LoadingOverlay : public Overlay {
    Q_OBJECT
public:
    explicit LoadingOverlay(int textPixelSize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_card;
};

class LoadingHandle {
public:
    LoadingHandle() = default;
    explicit LoadingHandle(LoadingOverlay* overlay) : m_overlay(overlay) {}
    void close() const {
        if (m_overlay) {
            m_overlay->close();
        }
    }
    bool isOpen() const { return m_overlay && m_overlay->isOpen(); }

private:
    QPointer<LoadingOverlay> m_overlay;
};

class Loading {
public:
    // Shows the dialog over the context's window and returns at once.
    // "Loading..." is 15 pixels high; a screen may ask for another size.
    LoadingHandle loading(const QWidget* context, int textPixelSize = 15);
};
