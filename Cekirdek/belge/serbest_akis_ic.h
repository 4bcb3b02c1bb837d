#pragma once
// What the free-voucher pool's own files share.
#include "Cekirdek/belge/serbest_akis.h"

#include <optional>

namespace cekirdek::serbest_akis {

// `Fis_Raporu/serbest_fis_kayitlari.json` of the company folder.
QString _havuz_yolu(const QString& dizin);
// The pool of a company folder for a read-change-write: a damaged pool raises MotorHatasi
// naming the file (its records would be lost by writing over it).
QList<Json> _havuz_oku(const QString& dizin);
// Copies a document chosen by the user into the company's input folder `alt`: the first 60
// characters of its stem, a blank, the copy time YYYYmmdd_HHMMSS and its extension in lower
// case ("_2", "_3" after the time on a clash), the source's times kept. A file already in
// that folder (compared as canonical paths) keeps its own name. The path relative to the
// company folder, with "/"; raises KopyaHatasi with the system's reason. A file of the folder
// with the very same bytes is that document already: its path is given and nothing is copied.
// `yeni`, when given, tells whether a copy was made now.
QString _girdi_kopyala(const QString& dizin, const QString& alt, const QString& kaynak, bool* yeni = nullptr);
// Why a chosen document holds nothing to read — no byte at all, or only zero bytes where an
// image or a PDF begins (a cut or never-finished copy) — as the reading says it; empty when it
// holds something. Asked before the document is copied or sent to be read, so that an empty
// file costs neither a copy nor an AI request.
QString _bos_belge_cumlesi(const QString& yol);
// The record's number, or nothing.
std::optional<long long> _no(const Json& k);

} // namespace cekirdek::serbest_akis
