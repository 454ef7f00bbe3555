/*
 * Changes only process-wide Qt state, once at start: the font substitutions and the quit policy.
 */
#include "platform/application.h"

#include <QFont>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace platform {

void setUpApplication()
{
    // Metric-compatible faces where there are any, similar ones elsewhere.
    QFont::insertSubstitutions(u"System"_s, {u"Liberation Sans"_s, u"DejaVu Sans"_s});
    // When the named face is missing, its substitutes are tried in list order.
    QFont::insertSubstitutions(u"Arial"_s, {u"Liberation Sans"_s, u"DejaVu Sans"_s});
    QFont::insertSubstitutions(u"Arial Black"_s, {u"Liberation Sans"_s, u"DejaVu Sans"_s});
    QFont::insertSubstitutions(u"Times New Roman"_s, {u"Liberation Serif"_s, u"DejaVu Serif"_s});
    QFont::insertSubstitutions(u"Comic Sans MS"_s, {u"Comic Neue"_s, u"DejaVu Sans"_s});

    QGuiApplication::setQuitOnLastWindowClosed(false);
}

} // namespace platform
