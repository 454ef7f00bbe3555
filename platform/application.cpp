#include "platform/application.h"

#include <QFont>
#include <QGuiApplication>

namespace platform {

void setUpApplication()
{
    // Metric-compatible faces where there are any, similar ones elsewhere.
    QFont::insertSubstitutions(u"System"_qs, {u"Liberation Sans"_qs, u"DejaVu Sans"_qs});
    QFont::insertSubstitutions(u"Arial"_qs, {u"Liberation Sans"_qs, u"DejaVu Sans"_qs});
    QFont::insertSubstitutions(u"Arial Black"_qs, {u"Liberation Sans"_qs, u"DejaVu Sans"_qs});
    QFont::insertSubstitutions(u"Times New Roman"_qs, {u"Liberation Serif"_qs, u"DejaVu Serif"_qs});
    QFont::insertSubstitutions(u"Comic Sans MS"_qs, {u"Comic Neue"_qs, u"DejaVu Sans"_qs});

    QGuiApplication::setQuitOnLastWindowClosed(false);
}

} // namespace platform
