/*
 * Keeps the office's e-declaration account as one JSON text in the credential vault. Saving reads
 * the stored entry first, lays the typed fields over it, checks the result and then writes one
 * whole entry, so a vault that cannot be read also stops the save. Vault failures are split in
 * two: a vault that cannot be reached, and one that answered with an error, which is also logged
 * by kind. One field list drives the reading, the checks and the order of the written object.
 */
#include "Cekirdek/musteri_sifre.h"

#include "Altyapi/json_yazici.h"
#include "Cekirdek/gunluk.h"

namespace cekirdek::musteri_sifre {

namespace {

gunluk::Gunlukcu gunluk_() { return gunluk::gunlukcu(QStringLiteral("musteri_sifre")); }

// The kind of a vault failure for the log (never a value).
QString hata_turu(const kasa::KasaSonucu& s) {
    return s.ayrinti.isEmpty() ? QStringLiteral("KasaHatasi") : s.ayrinti;
}

} // namespace

// Built on the first call and handed out by reference. The codes are also the JSON keys of the
// stored entry, so renaming one would make its stored value read as blank.
const std::vector<Alan>& EBEYAN_ALANLARI() {
    static const std::vector<Alan> a{
        {QStringLiteral("kullanici"), QStringLiteral("Kullanıcı Kodu"), false},
        {QStringLiteral("parola"), QStringLiteral("Parola"), true},
        {QStringLiteral("sifre"), QStringLiteral("Şifre (Dijital VD — 6 rakam)"), true},
    };
    return a;
}

std::shared_ptr<kasa::Kasa> _kasa() {
    try {
        return kimlik::_kasa_bileseni();
    } catch (const kimlik::KimlikHatasi& e) {
        throw SifreHatasi(e.cumle());
    }
}

void _yaz(const std::shared_ptr<kasa::Kasa>& k, const QString& hesap, const QString& deger, const QString& ne) {
    const kasa::KasaSonucu s = k->yaz(hesap, deger);
    if (s.tamam()) return;
    if (s.durum == kasa::KasaDurumu::Erisilemez) throw SifreHatasi(kimlik::kasa_eksik_cumlesi());
    gunluk_().warning(QStringLiteral("kasa yazma hatası: %1").arg(hata_turu(s)));
    throw SifreHatasi(QStringLiteral("Şifre Windows kasasına yazılamadı (%1). Metin çok uzun olabilir ya da kasa "
                                     "kilitli; kısaltıp yeniden deneyin.")
                          .arg(ne));
}

void _okuma_hatasi(const kasa::KasaSonucu& s) {
    if (s.durum == kasa::KasaDurumu::Erisilemez) throw SifreHatasi(kimlik::kasa_eksik_cumlesi());
    // A vault that answers with a failure (locked, refused) is told apart from an absent
    // entry, so that nobody takes a stored secret for a missing one.
    gunluk_().warning(QStringLiteral("kasa okuma hatası: %1").arg(hata_turu(s)));
    throw SifreHatasi(QStringLiteral("Windows kimlik kasası şu an okunamadı — kasa kilitli olabilir. Bilgisayarı "
                                     "yeniden başlatıp tekrar deneyin."));
}

void _sil_hesap(const QString& hesap) {
    try {
        if (auto k = kasa::kasa()) k->sil(hesap);
    } catch (...) {
    }
}

// Each key and value is dumped alone to get JSON quoting and escaping; the pairs are joined by
// hand to keep the given field order and the blanks that a compact dump leaves out.
QString _girdi_metni(const QList<std::pair<QString, QString>>& alanlar) {
    QStringList parcalar;
    for (const auto& [anahtar, deger] : alanlar)
        parcalar << altyapi::qs(altyapi::Json(altyapi::ss(anahtar)).dump()) + QStringLiteral(": ") +
                        altyapi::qs(altyapi::Json(altyapi::ss(deger)).dump());
    return QLatin1Char('{') + parcalar.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QMap<QString, QString> ebeyan_oku() {
    const auto k = _kasa();
    QMap<QString, QString> sonuc;
    // Every field gets a blank first, so the early returns for an absent entry or a text that is
    // no JSON object still hand back all the keys.
    for (const Alan& a : EBEYAN_ALANLARI()) sonuc.insert(a.kod, QString());
    const kasa::KasaSonucu s = k->oku(EBEYAN_HESABI);
    if (s.durum == kasa::KasaDurumu::KayitYok) return sonuc;
    if (!s.tamam()) _okuma_hatasi(s);
    const auto j = altyapi::json_coz(s.deger.toUtf8());
    if (!j || !j->is_object()) return sonuc;
    for (const Alan& a : EBEYAN_ALANLARI()) {
        const auto it = j->find(altyapi::ss(a.kod));
        if (it == j->end()) continue;
        // A value stored as a number is taken by its JSON spelling, so 42 reads as "42"; a null
        // leaves the field blank.
        if (it->is_string()) sonuc[a.kod] = altyapi::qs(it->get<std::string>()).trimmed();
        else if (!it->is_null()) sonuc[a.kod] = altyapi::qs(it->dump()).trimmed();
    }
    return sonuc;
}

bool ebeyan_kayitli() {
    try {
        const auto d = ebeyan_oku();
        return !d.value(QStringLiteral("kullanici")).isEmpty() &&
               (!d.value(QStringLiteral("sifre")).isEmpty() || !d.value(QStringLiteral("parola")).isEmpty());
    } catch (...) {
        return false;
    }
}

void ebeyan_kaydet(const QMap<QString, QString>& degerler) {
    const auto kayitli = ebeyan_oku();
    QList<std::pair<QString, QString>> yeni;
    QStringList eksik;
    for (const Alan& a : EBEYAN_ALANLARI()) {
        QString v = degerler.value(a.kod).trimmed();
        // The fallback comes before the checks, so the limit and the missing test apply to the
        // merged value. Typing only a new password works when the other two fields are stored;
        // with nothing stored, all three must be filled.
        if (v.isEmpty()) v = kayitli.value(a.kod);
        if (v.size() > ALAN_SINIRI) throw SifreHatasi(QStringLiteral("%1 çok uzun.").arg(a.etiket));
        if (v.isEmpty()) eksik << a.etiket;
        yeni.append({a.kod, v});
    }
    if (!eksik.isEmpty()) throw SifreHatasi(QStringLiteral("Eksik: %1.").arg(eksik.join(QStringLiteral(", "))));
    _yaz(_kasa(), EBEYAN_HESABI, _girdi_metni(yeni), QStringLiteral("e-Beyanname"));
}

void ebeyan_sil() { _sil_hesap(EBEYAN_HESABI); }

} // namespace cekirdek::musteri_sifre
