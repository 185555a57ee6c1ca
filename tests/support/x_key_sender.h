#pragma once

// Keys through the X server itself, as a keyboard or a scanner sends them:
// each key goes to the server with XTest, a set number of milliseconds after
// the one before, and the server keeps that time (it holds each request back
// for its delay) and stamps each key as it makes it. The requests are sent at
// once from a thread of their own, so a program held busy or starved of the
// processor neither delays the keys nor moves their stamps: it reads them
// later, as it would a real device's.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "key_timing.h"

class XKeySender {
public:
    explicit XKeySender(const QByteArray& display);  // ":N"
    ~XKeySender();
    XKeySender(const XKeySender&) = delete;
    XKeySender& operator=(const XKeySender&) = delete;

    // The server's own connection opened, with XTest and every key it needs.
    bool isReady() const;
    QString failure() const { return m_failure; }

    // Sends `strokes` (KeyTiming: each `time` ms on the strokes' own clock),
    // the first `lead` ms from now; returns at once.
    void send(const KeyTiming::Strokes& strokes, int lead);
    // The server made every key sent.
    bool done() const { return m_done.load(); }
    // Waits for the thread (after done()).
    void join();

private:
    struct Display;
    unsigned keycodeOf(const KeyTiming::Stroke& stroke) const;

    std::unique_ptr<Display> m_display;
    QString m_failure;
    std::thread m_thread;
    std::atomic<bool> m_done{true};
};
