#pragma once

#include <qcoro/qcorotask.h>
#include <QElapsedTimer>
#include <QPointer>
#include <optional>

#include "apiservice/repository.h"
#include "pages/photodetail_page.h"
#include "widgets/navigator.h"
#include "widgets/scaffold.h"

class BottomSheet;
class Navigator;
class PesanListModel;
class PesanListView;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// The store's chat with support: the conversation grouped by day, refreshed by a
// poll every 20 seconds, a text field and a photo upload. The poll pauses while
// the side menu's drawer covers the chat, while another screen (other than the
// chat's own photo viewer) stands over it and while the application is not
// active, and resumes when that ends.
class PesanPage : public Scaffold, public BackHandler {
    Q_OBJECT
public:
    explicit PesanPage(QWidget* parent = nullptr);

    static constexpr int kPollMs = 20000;

    PesanListView* list() const { return m_list; }
    PesanListModel* model() const { return m_model; }
    QLineEdit* field() const { return m_field; }
    QString fieldError() const;
    QToolButton* sendButton() const { return m_send; }
    QToolButton* cameraButton() const { return m_camera; }
    bool isPolling() const;

    // The first http or https address in a message, when it is a well-formed
    // address with a host; nothing else of a message is ever opened.
    static std::optional<QString> linkIn(const QString& text);

    // The back action: asks before leaving.
    void onBackPress();
    void handleBack() override;

protected:
    bool event(QEvent* event) override;

private:
    void getToko();
    // One poll: the three requests, none waiting for another.
    void poll();
    void pollOnTime();  // a poll of the timer, unless the previous one is still on its way
    void updatePesan();
    void deletePesan();
    void getlistPesan();
    void send();
    void addPesan(QString text);
    void openCamera();
    QCoro::Task<void> addphotoPesan();
    void tap(const QModelIndex& index);

    void watch(Navigator* navigator);
    void stackChanged();
    void applicationStateChanged(Qt::ApplicationState state);
    // Runs or pauses the poll as the screen's situation asks.
    void updatePolling();

    Repository m_repository;
    QString m_idToko;
    QString m_imageBase;
    QString m_photo;

    PesanListModel* m_model;
    PesanListView* m_list;
    QLineEdit* m_field;
    QLabel* m_error;
    QToolButton* m_camera;
    QToolButton* m_send;
    QPointer<BottomSheet> m_sheet;

    QTimer* m_timer;
    QElapsedTimer m_sinceLastPoll;
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_viewer;  // the photo viewer this chat pushed
    bool m_drawerOpen = false;
    bool m_covered = false;
    bool m_active = true;
    bool m_left = false;
    // Lists are applied in the order they were asked for; an older reply that
    // arrives late never replaces a newer list.
    quint64 m_listAsked = 0;
    int m_pollReplies = 0;  // requests of the polls still on their way
    quint64 m_listShown = 0;
};

// A chat photo, full screen, under the title "Pesan".
class PesanphotoPage : public PhotodetailPage {
    Q_OBJECT
public:
    explicit PesanphotoPage(const QString& photo, QWidget* parent = nullptr);
};
