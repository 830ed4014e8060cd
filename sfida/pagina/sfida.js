"use strict";
// The players' page: joins the room and plays over /gioco.
