/*
 * Reads and writes the player's choices through an ini store that both directions open the same
 * way. Loading tests the zoom and the two switches one by one, so a bad value falls back to its
 * own default without spoiling the rest.
 */
#include "window/Settings.h"

#include "window/Zoom.h"

#include <QSettings>

namespace dorobera {

namespace {

QSettings Store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dorobera"),
                     QStringLiteral("dorobera"));
}

// A value that is missing or no valid answer gives nothing.
std::optional<bool> ReadBool(const QSettings& store, const QString& key) {
    // Compared as text: anything but these two exact words, such as 1 or TRUE, counts as no
    // answer.
    const QString text = store.value(key).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

} // namespace

PlayerSettings LoadSettings() {
    const QSettings store = Store();
    PlayerSettings settings;
    if (store.status() != QSettings::NoError) return settings;
    bool number = false;
    const int zoom = store.value(QStringLiteral("zoom")).toString().toInt(&number);
    // A zoom out of range is ignored, not clamped: one above kMostZoom differs from its clamped
    // value, so settings.zoom stays empty.
    if (number && zoom == ClampZoom(zoom)) settings.zoom = zoom;
    settings.fullScreen = ReadBool(store, QStringLiteral("fullscreen")).value_or(false);
    settings.mute = ReadBool(store, QStringLiteral("mute")).value_or(false);
    settings.name = store.value(QStringLiteral("name")).toString().toStdString();
    return settings;
}

void SaveSettings(const PlayerSettings& settings) {
    QSettings store = Store();
    // Without the removal, a zoom saved earlier would come back at the next load.
    if (settings.zoom)
        store.setValue(QStringLiteral("zoom"), *settings.zoom);
    else
        store.remove(QStringLiteral("zoom"));
    store.setValue(QStringLiteral("fullscreen"), settings.fullScreen);
    store.setValue(QStringLiteral("mute"), settings.mute);
    if (settings.name.empty())
        store.remove(QStringLiteral("name"));
    else
        store.setValue(QStringLiteral("name"), QString::fromStdString(settings.name));
    store.sync();
}

} // namespace dorobera
