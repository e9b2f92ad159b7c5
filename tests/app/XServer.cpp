/*
 * Starts a private X display, prepares the home folder and environment a program runs with on it,
 * and then plays user and observer: xdotool supplies the input while an xcb connection follows the
 * windows. The watcher's waits share one list, FMapped, which changes only in HandleEvents,
 * reached through Drain, so a wait sees nothing new until it drains. Windows mapped before the
 * watcher connects are not in that list, so it has to exist before the program starts. Settings go
 * into a registry file below the home's config folder, the same folder the environment names as
 * XDG_CONFIG_HOME.
 */
#include "XServer.h"

#include "platform/base/Registry.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace {

// Applies to each single wait on a child process, not to a whole start or shutdown.
constexpr int StartLimitMs = 30000;
// How long a wait goes without the watcher's idle work.
constexpr qint64 IdleWorkEveryMs = 100;

} // namespace

// A value means the tool ran and exited with 0, even when it printed nothing, so callers test
// has_value() and not the length of the output. A tool that can't start, crashes, fails or
// outlasts the limit gives nullopt; in the last case QProcess's destructor kills it. The
// environment must carry the DISPLAY to act on.
std::optional<QByteArray> Xdotool(const QProcessEnvironment& aEnvironment, const QStringList& aArguments) {
    QProcess tool;
    tool.setProcessEnvironment(aEnvironment);
    tool.start(QStringLiteral("xdotool"), aArguments);
    if (!tool.waitForFinished(StartLimitMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

// Parses the NAME=value lines of the shell format: X=10, Y=20, WIDTH=300 and HEIGHT=200 give
// QRect(10, 20, 300, 200), and lines with other names are skipped. The order of the lines doesn't
// matter, since moving an edge keeps the size and setting the size keeps the top left corner. A
// failed query gives a null rectangle.
QRect XWindowGeometry(const QProcessEnvironment& aEnvironment, uint32_t aWindow) {
    const std::optional<QByteArray> shell =
        Xdotool(aEnvironment,
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(aWindow)});
    if (!shell)
        return {};
    QRect geometry;
    for (const QByteArray& line : shell->split('\n')) {
        const QByteArray value = line.mid(line.indexOf('=') + 1);
        if (line.startsWith("X="))
            geometry.moveLeft(value.toInt());
        else if (line.startsWith("Y="))
            geometry.moveTop(value.toInt());
        else if (line.startsWith("WIDTH="))
            geometry.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            geometry.setHeight(value.toInt());
    }
    return geometry;
}

std::optional<QProcessEnvironment> ProgramEnvironment(const QString& aHome, const QString& aDisplay,
                                                      const QString& aLoggingRules,
                                                      TFreshSettings aSettings) {
    // The runtime folder must belong to its owner alone, as the XDG rules for XDG_RUNTIME_DIR ask,
    // hence the permissions set after mkpath.
    const QDir home(aHome);
    const QString runtime = home.filePath(QStringLiteral("run"));
    if (!QDir().mkpath(runtime) ||
        !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return std::nullopt;
    if (aSettings == TFreshSettings::ImportQuestionAnswered &&
        !StoreProgramSetting(aHome, QStringLiteral("SkipImportBookmarksWarning"), 1))
        return std::nullopt;
    // Starting from the system's environment keeps PATH and the like; the entries below then
    // replace whatever the desktop session had set, so that the program uses aHome's folders and
    // opens its windows through xcb on aDisplay.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), aHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DISPLAY"), aDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), aLoggingRules);
    return environment;
}

// False when the key can't be opened or the value can't be written or flushed; the flush is what
// brings it into the file for another process to read.
bool StoreProgramSetting(const QString& aHome, const QString& aName, int32_t aValue) {
    plat::TRegistry registry(QDir(aHome).filePath(QStringLiteral("config/Corvalune/registry.ini")));
    // A run before may have chosen another instance than the first.
    int32_t instance = 1;
    // Only the low byte of the stored number counts: 258 & 0xFF gives 2, hence the key instance2.
    // Without the key or the value it stays 1.
    if (registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\")))
        instance = registry.ReadInteger(QStringLiteral("ConfigurationInstance")).value_or(1) & 0xFF;
    registry.CloseKey();
    return registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance%1\\").arg(instance), true) &&
           registry.WriteInteger(aName, aValue) && registry.Flush();
}

// The folder is created before its path is stored, and an empty string reports that any of the
// steps failed. The setting goes under instance1 directly, without a look at
// ConfigurationInstance.
QString MakeDownloadsFolder(const QString& aHome) {
    const QString folder = QDir(aHome).filePath(QStringLiteral("downloads"));
    plat::TRegistry registry(QDir(aHome).filePath(QStringLiteral("config/Corvalune/registry.ini")));
    const bool stored = QDir().mkpath(folder) &&
                        registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
                        registry.WriteString(QStringLiteral("DownloadsDir"), folder) && registry.Flush();
    return stored ? folder : QString();
}

TXServer::TXServer() {
    // -displayfd makes the server choose a free display and print its number once it accepts clients.
    FProcess.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24")});
    if (!FProcess.waitForStarted(StartLimitMs))
        return;
    // The number may arrive in pieces, so reading goes on to the newline: stopping at "9" of "99"
    // would name another display. If the server exits or stays silent, the text doesn't parse and
    // FDisplay stays empty.
    QByteArray out;
    while (!out.contains('\n') && FProcess.waitForReadyRead(StartLimitMs))
        out += FProcess.readAllStandardOutput();
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (ok)
        FDisplay = QStringLiteral(":%1").arg(number);
}

TXServer::~TXServer() {
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // A polite request comes first so that the server can clean up after itself; kill is for one
    // that ignores it. The last wait collects the killed process and returns at once if it has
    // already finished.
    FProcess.terminate();
    if (!FProcess.waitForFinished(StartLimitMs))
        FProcess.kill();
    FProcess.waitForFinished(StartLimitMs);
}

TXWindowWatcher::TXWindowWatcher(const QString& aDisplay) {
    xcb_connection_t* connection = xcb_connect(aDisplay.toLocal8Bit().constData(), nullptr);
    // xcb_connect reports a failure through an object in an error state, which still has to be
    // disconnected. FConnection then stays null, which the public waits, Title and Close check
    // before they talk to the server.
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        if (connection != nullptr)
            xcb_disconnect(connection);
        return;
    }
    FConnection = connection;
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure events on the root report its direct children being mapped, unmapped and
    // destroyed. The flush is needed because xcb only buffers the request.
    xcb_change_window_attributes(FConnection, FRoot, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(FConnection);
}

TXWindowWatcher::~TXWindowWatcher() {
    if (FConnection != nullptr)
        xcb_disconnect(FConnection);
}

// The 0 asks the server to create the atom if it doesn't exist yet. A lost connection gives no
// reply and so atom 0, which stands for none.
uint32_t TXWindowWatcher::Atom(const char* aName) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(aName)), aName),
        nullptr);
    const uint32_t atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return atom;
}

QString TXWindowWatcher::Title(uint32_t aWindow) {
    if (FConnection == nullptr)
        return {};
    const uint32_t utf8 = Atom("UTF8_STRING");
    // The length counts 32-bit units, so at most 4096 bytes of title are read. A window already
    // gone, or one whose title isn't UTF8_STRING, gives an empty string.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, aWindow, Atom("_NET_WM_NAME"), utf8, 0, 1024), nullptr);
    QString title;
    if (reply != nullptr && xcb_get_property_value_length(reply) > 0)
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

// Waits up to aWaitMs for events but returns as soon as some were handled, so callers loop around
// it with their own deadline. With 0 it takes in what is already there. Idle work runs on entry
// and about every 100 ms of waiting.
void TXWindowWatcher::Drain(int aWaitMs) {
    if (FIdleWork)
        FIdleWork();
    // Replies read on the way (titles) may have brought events into xcb's queue, which the socket no
    // longer shows: those are handled without waiting.
    if (!HandleEvents(TEventSource::Queued)) {
        const QDeadlineTimer deadline(aWaitMs);
        for (;;) {
            pollfd descriptor {xcb_get_file_descriptor(FConnection), POLLIN, 0};
            const qint64 left = deadline.remainingTime();
            // A deadline that never expires reports -1, which would make poll block without end
            // and starve the idle work, so it becomes a full slice. With 250 ms left the slices
            // are about 100, 100 and 50.
            const int slice = static_cast<int>(left < 0 ? IdleWorkEveryMs : std::min(left, IdleWorkEveryMs));
            const int ready = poll(&descriptor, 1, slice);
            if (ready > 0)
                break;
            if (ready < 0 || deadline.hasExpired())
                return;
            if (FIdleWork)
                FIdleWork();
        }
    }
    static_cast<void>(HandleEvents(TEventSource::Connection));
}

// Queued looks only at events xcb has already read, Connection reads the socket too. The result is
// true for any event, including kinds that leave FMapped alone: a changed title has to end the
// Drain so that the waiting loop compares titles again.
bool TXWindowWatcher::HandleEvents(TEventSource aSource) {
    bool handled = false;
    while (xcb_generic_event_t* event = aSource == TEventSource::Queued
                                            ? xcb_poll_for_queued_event(FConnection)
                                            : xcb_poll_for_event(FConnection)) {
        handled = true;
        // The top bit marks events sent by another client; masking it off treats both sorts alike.
        switch (event->response_type & 0x7F) {
        case XCB_MAP_NOTIFY: {
            const uint32_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            FMapped.push_back(window);
            // A title set after mapping then wakes the wait too.
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // The window may be gone by now. The error then arrives in this same queue with
            // response type 0 and falls through to the default case.
            xcb_change_window_attributes(FConnection, window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(FConnection);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            std::erase(FMapped, reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
            break;
        case XCB_DESTROY_NOTIFY:
            std::erase(FMapped, reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        std::free(event);
    }
    return handled;
}

// Returns the matches as soon as there are aCount, or at the deadline however many there are, so
// callers check the size. aMatch runs while FMapped is being iterated: it may query the server but
// must not call Drain, which changes the list.
template <typename TMatch>
std::vector<uint32_t> TXWindowWatcher::WaitForMappedWhere(size_t aCount, int aLimitMs, TMatch aMatch) {
    std::vector<uint32_t> found;
    if (FConnection == nullptr)
        return found;
    // Windows unmapped since the last look leave the list first.
    Drain(0);
    const QDeadlineTimer deadline(aLimitMs);
    for (;;) {
        found.clear();
        for (uint32_t window : FMapped)
            if (aMatch(window))
                found.push_back(window);
        if (found.size() >= aCount || deadline.hasExpired())
            return found;
        // At least 1 ms, as the deadline can run out between the check above and here.
        Drain(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
}

std::vector<uint32_t> TXWindowWatcher::WaitForMapped(const QString& aTitle, size_t aCount, int aLimitMs) {
    return WaitForMappedWhere(aCount, aLimitMs, [&](uint32_t aWindow) {
        // The main window's title puts the selected tab's caption before the program's name.
        const QString title = Title(aWindow);
        // For the title Corvalune, "Feed offer - Corvalune" matches too, while a dialog's "Add a
        // new folder — Corvalune" doesn't, because its dash is another character.
        return title == aTitle || title.endsWith(QStringLiteral(" - ") + aTitle);
    });
}

std::vector<uint32_t> TXWindowWatcher::WaitForPopups(size_t aCount, int aLimitMs) {
    if (FConnection == nullptr)
        return {};
    const uint32_t tooltip = Atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
    return WaitForMappedWhere(aCount, aLimitMs, [&](uint32_t aWindow) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            FConnection, xcb_get_window_attributes(FConnection, aWindow), nullptr);
        // Menus and drop-down lists set override_redirect to bypass the window manager; ordinary
        // windows and dialogs don't.
        const bool unmanaged = attributes != nullptr && attributes->override_redirect != 0;
        std::free(attributes);
        if (!unmanaged)
            return false;
        // A tool tip, which the pointer resting on a button may bring, is no pop-up the keys reach.
        xcb_get_property_reply_t* types = xcb_get_property_reply(
            FConnection,
            xcb_get_property(FConnection, 0, aWindow, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 16),
            nullptr);
        bool tip = false;
        if (types != nullptr) {
            const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(types));
            // The length is in bytes and an atom takes 4. A window without the property gives a
            // count of 0 and so passes as a pop-up.
            const int count = xcb_get_property_value_length(types) / 4;
            tip = std::find(atoms, atoms + count, tooltip) != atoms + count;
        }
        std::free(types);
        return !tip;
    });
}

// A window that was never seen mapped counts as unmapped, so this returns true at once for it;
// wait for it to be mapped first.
bool TXWindowWatcher::WaitForUnmapped(uint32_t aWindow, int aLimitMs) {
    if (FConnection == nullptr)
        return false;
    const auto mapped = [&] { return std::find(FMapped.begin(), FMapped.end(), aWindow) != FMapped.end(); };
    Drain(0);
    const QDeadlineTimer deadline(aLimitMs);
    while (mapped() && !deadline.hasExpired())
        Drain(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    return !mapped();
}

// Asks the way a window manager's close button does, leaving the program to run its own closing
// steps or refuse. It returns without waiting; WaitForUnmapped tells when the window has gone.
void TXWindowWatcher::Close(uint32_t aWindow) {
    if (FConnection == nullptr)
        return;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = aWindow;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(FConnection, 0, aWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(FConnection);
}

// Uses a connection of its own, so it needs no watcher and leaves a watcher's event queue
// untouched. A failed connection or an unexpected pixel layout gives a null image; a 1280x1024
// screen must yield exactly 5242880 bytes.
QImage ScreenImage(const QString& aDisplay) {
    xcb_connection_t* connection = xcb_connect(aDisplay.toLocal8Bit().constData(), nullptr);
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return {};
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0U),
                            nullptr);
    QImage image;
    // A 24-bit screen holds 32-bit pixels in the server's byte order, which
    // QImage reads as RGB32.
    if (reply != nullptr && reply->depth == 24 &&
        static_cast<int>(xcb_get_image_data_length(reply)) ==
            screen->width_in_pixels * screen->height_in_pixels * 4)
        image = QImage(xcb_get_image_data(reply), screen->width_in_pixels, screen->height_in_pixels,
                       QImage::Format_RGB32)
                    .copy();
    // The image could only borrow the reply's memory, which is why it was copied before this frees
    // it.
    std::free(reply);
    xcb_disconnect(connection);
    return image;
}

// Moves in small steps because a drag usually begins only after the pointer has travelled some
// distance with the button down. The drains between them give the program time to react and keep
// the watcher's idle work running. False at the first xdotool command that fails.
bool DragWithLeftButton(const QProcessEnvironment& aEnvironment, TXWindowWatcher& aWatcher,
                        const QPoint& aFrom, const QPoint& aTo) {
    constexpr int Steps = 12;
    const auto run = [&](const QStringList& aArguments) {
        return Xdotool(aEnvironment, aArguments).has_value();
    };
    const auto moveTo = [&](const QPoint& aPoint) {
        return run({QStringLiteral("mousemove"), QString::number(aPoint.x()), QString::number(aPoint.y())});
    };
    if (!moveTo(aFrom) || !run({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    aWatcher.Drain(200);
    for (int step = 1; step <= Steps; ++step) {
        // Multiplying before dividing keeps rounding from adding up: over a distance of 5, 5 / 12
        // would round to 0 and the pointer would never move, while 5 * 12 / 12 ends exactly on
        // aTo.
        if (!moveTo(aFrom + (aTo - aFrom) * step / Steps))
            return false;
        aWatcher.Drain(100);
    }
    // The pointer is already on aTo, where a repeated move causes no motion event. Stepping one
    // pixel off and back gives the target fresh motion before the drop.
    if (!moveTo(aTo + QPoint(1, 1)) || !moveTo(aTo))
        return false;
    aWatcher.Drain(300);
    return run({QStringLiteral("mouseup"), QStringLiteral("1")});
}
