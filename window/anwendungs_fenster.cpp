/*
 * Builds the chat window from the layout table and ties each colleague to its controls through
 * plaetze_. A button press arrives in on_control_command, which finds the matching rule and
 * colleague and runs anmelden, abmelden or senden. Logging in or out changes the mediator's
 * registry and then redraws the panel at once. Paint requests and these direct redraws share
 * zeichnen, which asks the registry anew on each call.
 */
#include "window/anwendungs_fenster.h"

#include "resources/programm_symbol.h"
#include "wel/wel_paint_dc.h"
#include "window/layout.h"

#include <string>
#include <type_traits>

namespace {

// Controls are told apart by the objects themselves, never by identifier.
constexpr int keine_id = -1;

// The part is returned as a temporary, so it is built directly in the member it initialises,
// without a copy or move. Colleagues take no text, and if constexpr drops the call that does not
// fit the type.
template <class TEIL>
TEIL anlegen(WEL_FRAME_WINDOW& fenster, const LAYOUT_ZEILE& z) {
    if constexpr (std::is_base_of_v<KOLLEGE, TEIL>) {
        return TEIL(fenster, z.x, z.y, z.breite, z.hoehe, keine_id);
    } else {
        return TEIL(fenster, z.text, z.x, z.y, z.breite, z.hoehe, keine_id);
    }
}

// The panel's coordinates are offsets from this point: the box runs from (290, 15) to (410, 110).
constexpr int panel_x = 290;
constexpr int panel_y = 20;

} // namespace

// Logging in has no condition; the other two do nothing while the colleague is logged out.
const std::array<ANWENDUNGS_FENSTER::REGEL, 3> ANWENDUNGS_FENSTER::REGELN = {{
    {&PLATZ::anmelden_button, false, &ANWENDUNGS_FENSTER::anmelden},
    {&PLATZ::abmelden_button, true, &ANWENDUNGS_FENSTER::abmelden},
    {&PLATZ::senden_button, true, &ANWENDUNGS_FENSTER::senden},
}};

// plaetze_ stores addresses of this object's own members, so they hold only while the window stays
// where it was constructed.
ANWENDUNGS_FENSTER::ANWENDUNGS_FENSTER()
    : WEL_FRAME_WINDOW(FENSTER_TITEL),
      kurze_beschreibung(anlegen<WEL_STATIC>(*this, zeile("kurze_beschreibung"))),
      kurze_anleitung(anlegen<WEL_STATIC>(*this, zeile("kurze_anleitung"))),
      kollege_1(anlegen<KOLLEGE1>(*this, zeile("kollege_1"))),
      kollege_2(anlegen<KOLLEGE2>(*this, zeile("kollege_2"))),
      kollege_3(anlegen<KOLLEGE3>(*this, zeile("kollege_3"))),
      rahmen_1(anlegen<WEL_GROUP_BOX>(*this, zeile("rahmen_1"))),
      rahmen_2(anlegen<WEL_GROUP_BOX>(*this, zeile("rahmen_2"))),
      rahmen_3(anlegen<WEL_GROUP_BOX>(*this, zeile("rahmen_3"))),
      anmelden_1_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("anmelden_1_button"))),
      anmelden_2_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("anmelden_2_button"))),
      anmelden_3_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("anmelden_3_button"))),
      abmelden_1_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("abmelden_1_button"))),
      abmelden_2_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("abmelden_2_button"))),
      abmelden_3_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("abmelden_3_button"))),
      edit_1(anlegen<WEL_SINGLE_LINE_EDIT>(*this, zeile("edit_1"))),
      edit_2(anlegen<WEL_SINGLE_LINE_EDIT>(*this, zeile("edit_2"))),
      edit_3(anlegen<WEL_SINGLE_LINE_EDIT>(*this, zeile("edit_3"))),
      senden_1_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("senden_1_button"))),
      senden_2_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("senden_2_button"))),
      senden_3_button(anlegen<WEL_PUSH_BUTTON>(*this, zeile("senden_3_button"))),
      // clang-format off
      dc_(*this),
      plaetze_{{
          {'1', &kollege_1, &anmelden_1_button, &abmelden_1_button, &senden_1_button, &edit_1, 25, WEL_COLOR_REF(255, 100, 200)},
          {'2', &kollege_2, &anmelden_2_button, &abmelden_2_button, &senden_2_button, &edit_2, 45, WEL_COLOR_REF(200, 200, 255)},
          {'3', &kollege_3, &anmelden_3_button, &abmelden_3_button, &senden_3_button, &edit_3, 65, WEL_COLOR_REF(180, 255, 170)},
      }} {
    // clang-format on
    resize(FENSTER_BREITE, FENSTER_HOEHE);
}

WEL_ICON ANWENDUNGS_FENSTER::class_icon() const {
    return programm_symbol();
}

void ANWENDUNGS_FENSTER::zeichnen(WEL_DC& dc) const {
    // The white box goes first: it wipes out the lines of colleagues who have left since the last drawing.
    dc.rectangle(panel_x, panel_y - 5, panel_x + 120, panel_y + 90);
    dc.text_out(panel_x + 25, panel_y + 2, "Plaudertor");
    // Each colleague has a fixed line, so the others do not move up: with only 1 and 3 logged in,
    // the lines stand at y 45 and 85, and 65 stays empty.
    for (const PLATZ& platz : plaetze_) {
        if (plaudertor.angemeldet(*platz.kollege)) {
            dc.set_background_color(platz.panel_farbe);
            dc.text_out(panel_x + 15, panel_y + platz.panel_zeile,
                        std::string(1, platz.nummer) + " angemeldet");
        }
    }
}

// The context is held just for this drawing, so zeichnen must stay between get and release.
void ANWENDUNGS_FENSTER::auffrischen() {
    dc_.get();
    zeichnen(dc_);
    dc_.release();
}

void ANWENDUNGS_FENSTER::on_paint(WEL_PAINT_DC& paint_dc, const WEL_RECT&) {
    zeichnen(paint_dc);
}

// Buttons are matched by address: abmelden_2_button matches the second rule at the second place,
// and runs only if colleague 2 is registered. Controls that no rule names, such as the edit
// fields, fall through without effect.
void ANWENDUNGS_FENSTER::on_control_command(WEL_CONTROL& control) {
    for (const REGEL& regel : REGELN) {
        for (const PLATZ& platz : plaetze_) {
            if (platz.*regel.knopf == &control &&
                (!regel.nur_angemeldet || plaudertor.angemeldet(*platz.kollege))) {
                (this->*regel.aktion)(platz);
                return;
            }
        }
    }
}

void ANWENDUNGS_FENSTER::anmelden(const PLATZ& platz) {
    // Registered before the redraw, so that the panel already shows the newcomer.
    platz.kollege->verbinden(&plaudertor);
    auffrischen();
    // nummer is a char, so the std::string is needed to make + join text; colleague 1 sends "1 neu
    // im chat".
    platz.kollege->senden(platz.nummer + std::string(" neu im chat"));
}

void ANWENDUNGS_FENSTER::abmelden(const PLATZ& platz) {
    // The farewell goes out while the colleague is still registered, so it reaches the leaver too.
    platz.kollege->senden(platz.nummer + std::string(" verlässt chat"));
    // Only out of the registry: the colleague stays connected to the mediator, ready to log in again.
    plaudertor.abmelden(*platz.kollege);
    auffrischen();
}

void ANWENDUNGS_FENSTER::senden(const PLATZ& platz) {
    platz.kollege->senden(platz.nummer + std::string(": ") + platz.edit->text());
    // Cleared only after sending, because the message is read from the field.
    platz.edit->set_text("");
}
