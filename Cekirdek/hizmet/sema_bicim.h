#pragma once
// The shape an owner writes into its store, and the schema reader that keeps a store of
// another shape like one that is no JSON.
//
// A file can be valid JSON and still not be the store: a list, a text or `null` where the
// owner writes an object, or a key of another kind than the owner writes (a list where a map
// belongs). Read as empty or mended silently, the owner's next write would replace it with no
// copy. `oku_bicimli` copies such a file into `.Eski` (once for the same bytes, as it copies a
// file that does not parse), logs "Kayıt beklenen biçimde değil (<path>): <what is wrong>" and
// reports the file as `Durum::bozuk`: a screen that refuses to write over an unreadable store
// refuses this one too, and a writer that replaces an unreadable store replaces this one only
// after the copy.
#include "Cekirdek/hizmet/sema.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace cekirdek::sema {

// What is wrong with data that reads as JSON ("bir nesne değil (liste)", "'kayitlar' nesne
// olmalı, metin bulundu"); empty when it has the owner's shape.
using Sekil = std::function<QString(const Json&)>;
// The kinds of value a key may hold.
enum class Tur { nesne, liste, metin, sayi };
// Whether a value is of that kind.
bool turunde(const Json& deger, Tur tur);
// The common shape: an object whose keys, where present, hold values of the given kinds.
Sekil nesne_sekli(std::vector<std::pair<const char*, Tur>> anahtarlar = {});

// `oku` for a store whose owner knows its shape. Data of another shape (a store of the
// current or an older schema; a newer program's store is returned as read) is copied and
// logged as above and read as `bos` when its top level is no object, else as it is, for its
// owner to mend. `durum` is then `bozuk`, and `bicimsiz`, when given, true.
Json oku_bicimli(const QString& yol, const Sekil& sekil, int sema = 1, const Gocler& gocler = {},
                 const Json& bos = Json::object(), Durum* durum = nullptr, bool* bicimsiz = nullptr);

// The copy the readers make: none when `.Eski` already holds these very bytes (that copy's
// path is returned), so a store that stays unreadable does not fill the folder. `yeni` tells
// whether a copy was made now; empty text when the copy failed.
QString bir_kez_arsivle(const QString& yol, const QString& sebep, bool* yeni = nullptr);

} // namespace cekirdek::sema
