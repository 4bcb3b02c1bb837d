#pragma once
// The core's upper modules joined to the lower ones that reach them through hooks: journal
// learning's invoice, Z and POS proposals, the chat's company readers, the office cards of the
// home page and the integration board's pending jobs. The entry runs it first, before any
// command-line mode; the main window runs it too, so a window built without the entry (the
// tests) sees the same core. Running it again changes nothing.

namespace arayuz::kabuk {

void cekirdek_eklerini_kur();

} // namespace arayuz::kabuk
