#pragma once

#include "chat/kollege1.h"
#include "chat/kollege2.h"
#include "chat/kollege3.h"
#include "chat/plaudertor.h"
#include "wel/wel_client_dc.h"
#include "wel/wel_frame_window.h"
#include "wel/wel_group_box.h"
#include "wel/wel_push_button.h"
#include "wel/wel_single_line_edit.h"
#include "wel/wel_static.h"

#include <array>

class WEL_DC;

// The demonstration's one window. It owns the mediator and the three colleagues, lays out their controls,
// draws the mediator's status panel, and turns the nine buttons into log-ins, log-outs and messages.
// Who receives a message is left to the mediator; how a colleague shows it, to the colleague. Who is logged
// in is the mediator's registry: the window keeps no record of its own that could disagree with it.
class ANWENDUNGS_FENSTER : public WEL_FRAME_WINDOW {
public:
    ANWENDUNGS_FENSTER();

    // The status panel: the mediator as a white box, one coloured line per colleague logged in.
    void zeichnen(WEL_DC& dc) const;
    // Draws the panel at once, outside a paint request.
    void auffrischen();

    void on_paint(WEL_PAINT_DC& paint_dc, const WEL_RECT& invalid_rect) override;
    void on_control_command(WEL_CONTROL& control) override;

    WEL_BRUSH hintergrund_pinsel() const { return WEL_BRUSH::system_color(WEL_BRUSH::color_scrollbar); }
    WEL_BRUSH class_background() const override { return hintergrund_pinsel(); }
    // The desktop entry's StartupWMClass is this name capitalised.
    std::string class_name() const override { return "plaudertor"; }
    WEL_ICON class_icon() const override;

    bool koll_1_angemeldet() const { return plaudertor.angemeldet(kollege_1); }
    bool koll_2_angemeldet() const { return plaudertor.angemeldet(kollege_2); }
    bool koll_3_angemeldet() const { return plaudertor.angemeldet(kollege_3); }

    // The window's parts, in the order they are created.
    WEL_STATIC kurze_beschreibung;
    WEL_STATIC kurze_anleitung;
    PLAUDERTOR plaudertor;
    KOLLEGE1 kollege_1;
    KOLLEGE2 kollege_2;
    KOLLEGE3 kollege_3;
    WEL_GROUP_BOX rahmen_1;
    WEL_GROUP_BOX rahmen_2;
    WEL_GROUP_BOX rahmen_3;
    WEL_PUSH_BUTTON anmelden_1_button;
    WEL_PUSH_BUTTON anmelden_2_button;
    WEL_PUSH_BUTTON anmelden_3_button;
    WEL_PUSH_BUTTON abmelden_1_button;
    WEL_PUSH_BUTTON abmelden_2_button;
    WEL_PUSH_BUTTON abmelden_3_button;
    WEL_SINGLE_LINE_EDIT edit_1;
    WEL_SINGLE_LINE_EDIT edit_2;
    WEL_SINGLE_LINE_EDIT edit_3;
    WEL_PUSH_BUTTON senden_1_button;
    WEL_PUSH_BUTTON senden_2_button;
    WEL_PUSH_BUTTON senden_3_button;

private:
    // Everything the window keeps for one colleague, so that each rule and each panel line is written once.
    struct PLATZ {
        char nummer;
        KOLLEGE* kollege;
        WEL_PUSH_BUTTON* anmelden_button;
        WEL_PUSH_BUTTON* abmelden_button;
        WEL_PUSH_BUTTON* senden_button;
        WEL_SINGLE_LINE_EDIT* edit;
        int panel_zeile;
        WEL_COLOR_REF panel_farbe;
    };

    // A button rule: which of a colleague's buttons it answers, whether that colleague must be logged in,
    // and what it does. Each rule stands for three, one per colleague.
    struct REGEL {
        WEL_PUSH_BUTTON* PLATZ::*knopf;
        bool nur_angemeldet;
        void (ANWENDUNGS_FENSTER::*aktion)(const PLATZ&);
    };
    static const std::array<REGEL, 3> REGELN;

    void anmelden(const PLATZ& platz);
    void abmelden(const PLATZ& platz);
    void senden(const PLATZ& platz);

    WEL_CLIENT_DC dc_;
    const std::array<PLATZ, 3> plaetze_;
};
