#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include "apiservice/repository.h"
#include "models/panduan_model.h"
#include "widgets/scaffold.h"

// The guide's topics, in the order the backend lists them.
class PanduanListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NumberRole = Qt::UserRole + 1, NoMenuRole };
    explicit PanduanListModel(QObject* parent = nullptr);

    void setTopics(const QList<PanduanModel>& topics);
    int rowCount(const QModelIndex& parent = {}) const override;
    // Display: the title; NumberRole: the position in the list, from 1.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<PanduanModel> m_topics;
};

// A white card with a soft shadow: the pink circle with the topic's number, then its title.
class PanduanDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static QRect cardRect(const QRect& row);
};

// The guide: one card per topic; a tap opens the topic's page of the guide site
// in the browser.
class PanduanPage : public Scaffold {
    Q_OBJECT
public:
    explicit PanduanPage(QWidget* parent = nullptr);

    QListView* list() const { return m_list; }
    PanduanListModel* model() const { return m_model; }
    bool listAnswered() const { return m_answered; }  // the list's reply was handled
    // The topic's page: the guide site's address, then its page number as one
    // path segment.
    static QString topicAddress(const QString& noMenu);

private:
    void getPanduan();
    void open(const QModelIndex& index);

    Repository m_repository;
    PanduanListModel* m_model;
    QListView* m_list;
    bool m_answered = false;
};
