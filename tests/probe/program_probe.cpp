// A test's hand and eyes inside the real program: the toolkit loads this
// plugin into the unchanged executable when QT_QPA_GENERIC_PLUGINS names it
// ("sorvinaprobe", found under QT_PLUGIN_PATH/generic). It connects to the
// local socket named by SORVINA_PROBE_SERVER and answers each request line, a
// JSON object, with one JSON line. It links the toolkit only: it finds widgets
// by their names and class names, as a person or a screen reader would.
//
// Requests ("do"):
//   state        the default locale and a toolkit text when the first widget
//                got its first event, now, the locales of all widgets, the
//                screens shown by the navigator, the window's title, the
//                replies still on their way
//   click        presses the shown, enabled widget named "name" (its
//                accessible name, object name or button text)
//   type         types "text" into the shown line edit named "name"
//   text         the text of the shown widget named "name"
//   calendar     what the shown calendar shows: locale, first day, month,
//                column headers, the chosen date and the highlighted cells
//   clickDay     clicks the day cell of the shown calendar that reads "day"
//   quit         closes every window, as a person closing the program would

#include <QtGui/qgenericplugin.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QLocale>
#include <QNetworkReply>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace {

QString toolkitText() {
    return QCoreApplication::translate("QLineEdit", "&Undo");
}

QString buttonText(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button ? QString(button->text()).remove(QLatin1Char('&')) : QString();
}

// The shown widget of `type` named `name`; the last made when several are.
template <typename T = QWidget>
T* shown(const QString& name) {
    T* found = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* typed = qobject_cast<T*>(widget);
        if (!typed || !widget->isVisible()) {
            continue;
        }
        if (name.isEmpty() || widget->accessibleName() == name || widget->objectName() == name ||
            buttonText(widget) == name) {
            found = typed;
        }
    }
    return found;
}

QStringList screensShown() {
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "Navigator") != 0) {
            continue;
        }
        for (QObject* child : widget->children()) {
            auto* entry = qobject_cast<QWidget*>(child);
            if (entry && entry->isVisible()) {
                names << entry->objectName();
            }
        }
    }
    return names;
}

class Probe : public QObject {
public:
    Probe() {
        // Made while the application object is built: before any widget.
        QCoreApplication::instance()->installEventFilter(this);
        m_socket.connectToServer(qEnvironmentVariable("SORVINA_PROBE_SERVER"));
        connect(&m_socket, &QLocalSocket::readyRead, this, [this] {
            while (m_socket.canReadLine()) {
                const QJsonObject request = QJsonDocument::fromJson(m_socket.readLine()).object();
                const QJsonObject reply = answer(request);
                m_socket.write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
                m_socket.flush();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_firstWidget.isEmpty() && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            m_firstWidget = {{"class", widget->metaObject()->className()},
                             {"defaultLocale", QLocale().name()},
                             {"locale", widget->locale().name()},
                             {"toolkitText", toolkitText()}};
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    QJsonObject answer(const QJsonObject& request) {
        const QString what = request.value("do").toString();
        const QString name = request.value("name").toString();
        if (what == QLatin1String("state")) {
            QStringList locales;
            for (QWidget* widget : QApplication::allWidgets()) {
                if (!locales.contains(widget->locale().name())) {
                    locales << widget->locale().name();
                }
            }
            QWidget* window = QApplication::activeWindow();
            if (!window && !QApplication::topLevelWidgets().isEmpty()) {
                window = QApplication::topLevelWidgets().constFirst();
            }
            return {{"firstWidget", m_firstWidget},
                    {"defaultLocale", QLocale().name()},
                    {"toolkitText", toolkitText()},
                    {"widgetLocales", QJsonArray::fromStringList(locales)},
                    {"screens", QJsonArray::fromStringList(screensShown())},
                    {"windowTitle", window ? window->windowTitle() : QString()},
                    // The program's network manager is the application's child.
                    {"replies",
                     int(QCoreApplication::instance()->findChildren<QNetworkReply*>().size())}};
        }
        if (what == QLatin1String("click")) {
            QWidget* widget = shown(name);
            if (!widget || !widget->isEnabled()) {
                return {{"ok", false}};
            }
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            return {{"ok", true}};
        }
        if (what == QLatin1String("type")) {
            auto* edit = shown<QLineEdit>(name);
            if (!edit) {
                return {{"ok", false}};
            }
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(edit, request.value("text").toString());
            return {{"ok", true}};
        }
        if (what == QLatin1String("text")) {
            if (auto* edit = shown<QLineEdit>(name)) {
                return {{"ok", true}, {"text", edit->text()}};
            }
            if (auto* label = shown<QLabel>(name)) {
                return {{"ok", true}, {"text", label->text()}};
            }
            QWidget* widget = shown(name);
            return {{"ok", widget != nullptr}, {"text", buttonText(widget)}};
        }
        if (what == QLatin1String("calendar")) {
            return calendar();
        }
        if (what == QLatin1String("clickDay")) {
            QTableView* view = calendarView();
            if (!view) {
                return {{"ok", false}};
            }
            const QAbstractItemModel* model = view->model();
            for (int row = 1; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex cell = model->index(row, column);
                    if (cell.data().toString() == request.value("day").toString()) {
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                          view->visualRect(cell).center());
                        return {{"ok", true}};
                    }
                }
            }
            return {{"ok", false}};
        }
        if (what == QLatin1String("quit")) {
            // After this answer has left.
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [] { QApplication::closeAllWindows(); });
            return {{"ok", true}};
        }
        return {{"ok", false}, {"error", "unknown request"}};
    }

    static QTableView* calendarView() {
        auto* calendar = shown<QCalendarWidget>(QString());
        return calendar ? calendar->findChild<QTableView*>("qt_calendar_calendarview") : nullptr;
    }

    static QJsonObject calendar() {
        auto* calendar = shown<QCalendarWidget>(QString());
        QTableView* view = calendarView();
        if (!calendar || !view) {
            return {{"ok", false}};
        }
        const QAbstractItemModel* model = view->model();
        QStringList header;
        for (int column = 0; column < model->columnCount(); ++column) {
            header << model->index(0, column).data().toString();
        }
        QJsonArray highlighted;
        for (const QModelIndex& cell : view->selectionModel()->selectedIndexes()) {
            highlighted.append(QJsonObject{
                {"text", cell.data().toString()}, {"column", cell.column()}, {"row", cell.row()}});
        }
        auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        return {{"ok", true},
                {"locale", calendar->locale().name()},
                {"firstDay", int(calendar->firstDayOfWeek())},
                {"month", month ? month->text() : QString()},
                {"header", QJsonArray::fromStringList(header)},
                {"selectedDate", calendar->selectedDate().toString(Qt::ISODate)},
                {"highlighted", highlighted}};
    }

    QLocalSocket m_socket;
    QJsonObject m_firstWidget;
};

}  // namespace

class ProgramProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "program_probe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("sorvinaprobe"), Qt::CaseInsensitive) == 0 ? new Probe
                                                                                    : nullptr;
    }
};

#include "program_probe.moc"
