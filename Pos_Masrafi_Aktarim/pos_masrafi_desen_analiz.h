#pragma once
// POS commission pattern analysis: from one statement's movements alone, which lines are
// POS settlements, which labelled number is the commission, the decimal separator and the
// narrowest fixed phrases that recognise those lines. Prints nothing, touches no file.
#include "Altyapi/cikti.h"
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/ekstre.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace pos_masrafi_aktarim {

// Hint words of a POS candidate.
const QStringList& POS_IPUCU();

// (separator, reason) for the raw numbers of one label.
std::pair<QString, QString> ondalik_tahmin(const QStringList& hamlar);

// (keys, movements no key covers) for the movements that carry the commission label.
std::pair<QStringList, banka_aktarim::HareketListesi> _anahtar_kumesi(const banka_aktarim::HareketListesi& kesin,
                                                                      int en_cok = 4);

// The pattern dictionary, or nothing when no pattern can be found.
std::optional<altyapi::Json> desen_bul(const banka_aktarim::HareketListesi& hareketler);

// The analysis of one statement's movements as the command line prints it; the exit status.
int desen_analiz_yazdir(const QString& firma, const QString& ekstre_adi, const banka_aktarim::HareketListesi& hareketler,
                        const altyapi::Cikti& cikti);

// Command line `<program> <FIRMA>`: 0 after printing a pattern, 1 on a stop or when none is
// found, 2 on a wrong command line.
int desen_analiz_main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata);

} // namespace pos_masrafi_aktarim
