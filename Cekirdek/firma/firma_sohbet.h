#pragma once
// The company store's readers for the chat's tools: the company list, one company's state,
// the folded name match and a company's folder, as the chat hands them to the model.
namespace cekirdek::firma {

// Installs the store's readers into the chat (sohbet::firma_okuyuculari_ayarla). Called once
// at program start, before the first question; calling it again installs the same readers.
void sohbet_okuyucularini_kur();

} // namespace cekirdek::firma
