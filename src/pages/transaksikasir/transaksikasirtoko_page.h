#pragma once

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class PagedListView;
class QStackedWidget;
class QTabBar;

// The owner's sales in two tabs, each a list of its own with its own search and
// pages: "Toko", every sale of the store, and "Kasir", the owner's own.
class TransaksikasirtokoPage : public Scaffold {
    Q_OBJECT
public:
    explicit TransaksikasirtokoPage(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_tabs; }
    PagedListView* tokoList() const { return m_toko; }
    PagedListView* kasirList() const { return m_kasir; }

private:
    Repository m_repository;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    PagedListView* m_toko = nullptr;
    PagedListView* m_kasir = nullptr;
};
