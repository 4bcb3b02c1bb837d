#pragma once
// Layered reset of a company: its data cleared layer by layer (produced files, learned
// memory, record pools, uploaded inputs, the upload ledger) while every definition stays
// (bank accounts and their rule files, POS, Z and invoice definitions, the Velon mapping, the
// book type, the chart of accounts).
//
// One collector per layer lists what the layer holds. `sayim` runs them as a dry run and
// writes nothing; `temizle` runs them again, refuses any path under a definition folder,
// writes one safety zip of everything outside the data root and deletes through the
// company store's deletion gates (safety copy, deletion, empty folders, archive rows, the
// period writers, the cache drops). Called on the GUI thread; `temizle` holds the company's
// run lock (firma::CalismaKilidi) throughout, so a reset never meets a run, and the company's
// presence exclusively (firma::FirmaSilimi), so no store writer of another window, thread or
// program is inside the company while it is cleared.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace cekirdek::sifirla {

// Layer keys.
inline const QString URETILEN = QStringLiteral("uretilen");
inline const QString HAFIZA = QStringLiteral("hafiza");
inline const QString HAVUZ = QStringLiteral("havuz");
inline const QString GIRDI = QStringLiteral("girdi");
inline const QString ISLEM_DEFTERI = QStringLiteral("islem_defteri");

// One layer: key, display name, description, warning (empty when none) and the keys of the
// layers that must go with it.
struct Katman {
    QString anahtar;
    QString ad;
    QString aciklama;
    QString uyari;
    QStringList bagimli;
};

// The layers in the order the clean-up dialog shows them and a reset clears them.
const QList<Katman>& KATMANLAR();
// Key -> layer.
const QMap<QString, Katman>& KATMAN_SOZLUGU();
// Company sub-folders no collected path may lie under (the learned-matches file excepted).
const QStringList& KORUNAN_KLASORLER();

// What one layer holds now.
struct Sayim {
    int dosya = 0;       // real files (folders walked, their files counted)
    int kayit = 0;       // records in the layer's record stores
    QStringList yollar;  // the collected paths: files and whole folders
    QString ayrinti;     // detail text for the tooltip

    bool bos() const { return dosya == 0 && kayit == 0; }
    // "3 dosya · 7 kayıt", each part only when non-zero; "boş" when both are zero.
    QString metin() const;
};

// What a reset did.
struct TemizlikSonucu {
    QString firma;
    QStringList katmanlar;  // the keys cleared, in KATMANLAR order
    int silinen_dosya = 0;
    int silinen_kayit = 0;
    QString zip_yolu;       // the safety zip; empty when none was written
    QStringList hatalar;    // failures that did not stop the reset

    // "DEMO temizlendi (Üretilen dosyalar) — 12 dosya, 3 kayıt silindi. Tanımlar yerinde."
    // followed by " Güvenlik kopyası: <zip name>" and " Hata: …" when there are any.
    QString ozet() const;
};

// A collector: given the company key and folder, what its layer holds now. May raise.
using Toplayici = std::function<Sayim(const QString& firma, const QString& dizin)>;
// The collector of every layer.
const QMap<QString, Toplayici>& _TOPLAYICI();

// The layer keys among `anahtarlar` with every layer they depend on, repeated until nothing
// is added, in KATMANLAR order; texts that are no layer key are dropped.
QStringList kapsam_tamamla(const QStringList& anahtarlar);

// Dry run: every layer key with its count, in KATMANLAR order. A collector that fails is
// logged and gives an empty count whose `ayrinti` is "okunamadı". Writes nothing. Refuses a
// bad company key and a missing company folder ("Firma klasörü yok: %s", DegerHatasi).
QList<std::pair<QString, Sayim>> sayim(const QString& ad);

// Clears the chosen layers with the layers they depend on. `ek` adds collectors run after a
// chosen layer's own (their paths pass the same gate). Refuses, before anything is written: a
// bad key or missing folder, a store of the company being written beyond the wait
// (firma::FIRMAYA_YAZILIYOR, DegerHatasi), a failing collector (its error propagates), a path under a
// definition folder ("Temizlik tanım klasörüne uzanamaz: %s"), a path (or a rule file whose
// period filter would be rewritten) reached through a link, the company folder itself
// included (temizlik::DISARI_UZANIYOR; a path that is a link itself goes as the link), and a
// safety zip that cannot be written while a layer that cannot be produced again (memory,
// pools, inputs, upload ledger) is chosen (firma::YEDEK_ALINAMADI). Produced files alone are cleared without a zip
// when it fails.
TemizlikSonucu temizle(const QString& ad, const QStringList& anahtarlar, const QMap<QString, Toplayici>& ek = {});

} // namespace cekirdek::sifirla
