#include "Cekirdek/cari/musteri_sifre.h"

#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/gunluk.h"

namespace cekirdek::musteri_sifre {

const std::vector<Alan>& EBEYAN_ALANLARI() {
    static const std::vector<Alan> a{
        {QStringLiteral("kullanici"), QStringLiteral("Kullanıcı Kodu"), false},
        {QStringLiteral("parola"), QStringLiteral("Parola"), true},
        {QStringLiteral("sifre"), QStringLiteral("Şifre (Dijital VD — 6 rakam)"), true},
    };
    return a;
}

QMap<QString, QString> ebeyan_oku() {
    const auto k = _kasa();
    QMap<QString, QString> sonuc;
    for (const Alan& a : EBEYAN_ALANLARI()) sonuc.insert(a.kod, QString());
    const kasa::KasaSonucu s = k->oku(EBEYAN_HESABI);
    if (s.durum == kasa::KasaDurumu::KayitYok) return sonuc;
    if (!s.tamam()) _okuma_hatasi(s);
    const auto j = altyapi::json_coz(s.deger.toUtf8());
    if (!j || !j->is_object()) return sonuc;
    for (const Alan& a : EBEYAN_ALANLARI()) {
        const auto it = j->find(altyapi::ss(a.kod));
        if (it == j->end()) continue;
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
