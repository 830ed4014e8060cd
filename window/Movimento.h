#pragma once

// Whether the desktop asks for reduced motion: GNOME's "enable-animations" off (in its
// settings, or GTK's own settings.ini), or KDE's animation speed set to instant. Read
// once, when asked; nothing found means motion is fine.
bool MovimentoRidotto();
