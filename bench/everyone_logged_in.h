#pragma once

class ANWENDUNG;
class ANWENDUNGS_FENSTER;

// The state every delivery figure is taken in: the main window on screen, all three colleagues logged in
// through their own buttons, and every event of that handled.
ANWENDUNGS_FENSTER& everyone_logged_in(ANWENDUNG& anwendung);
