// The main window's client-account jobs that a client card asks for: the client's trial
// balances fetched from Velon year by year into its financial data, and Velon's password lists
// read for the card's password form. Both only read in Velon and run as report jobs on the job
// strip; the card hears of the steps and the end through a guarded pointer, and a closed card
// is simply skipped.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Cekirdek/velon/velon_sifre.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace arayuz {

namespace {

const QString BASKA_IS = QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince deneyin.");
const QString BASLATILAMADI = QStringLiteral("Velon işi başlatılamadı.");
const QString MIZAN_TURU = QStringLiteral("mizan");

} // namespace

struct AnaPencere::CariMizanSirasi {
    MizanIstegi istek;
    int sira = 0;
    QStringList sonuclar;
    QString etiket;
    std::unique_ptr<QTemporaryDir> gecici;
    bool durdur = false;
    bool hata = false;
};

struct AnaPencere::CariSifreIsi {
    SifreIstegi istek;
    QString hedef;
};

std::pair<bool, QString> AnaPencere::_cari_mizan_al(const MizanIstegi& istek) {
    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) return {false, neden};
    if (ciktilar->is_seridi->mesgul() || _mizan_sirasi || _sifre_isi) return {false, BASKA_IS};
    auto s = std::make_shared<CariMizanSirasi>();
    s->istek = istek;
    s->gecici = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("velon_mizan_XXXXXX")));
    _mizan_sirasi = s;
    if (!_cari_mizan_sonraki()) return {false, BASLATILAMADI};
    if (_mizan_sirasi == s) {
        QStringList aciklamalar;
        for (const auto& a : istek.araliklar) aciklamalar << a.aciklama;
        bildir(QStringLiteral("%1 — mizan Velon'dan isteniyor (%2). Velon'da hiçbir şey değişmez.")
                   .arg(istek.firma, aciklamalar.join(QStringLiteral(", "))),
               QString::fromLatin1(parca_bildirim::OK));
    }
    return {true, QString()};
}

bool AnaPencere::_cari_mizan_sonraki() {
    if (!_mizan_sirasi) return false;
    CariMizanSirasi& s = *_mizan_sirasi;
    const int n = int(s.istek.araliklar.size());
    if (s.sira >= n || s.durdur) {
        _cari_mizan_bitir();
        return true;
    }
    const cekirdek::musteri_cari::MizanAraligi& a = s.istek.araliklar[s.sira];
    const QString yil = QString::number(a.yil);
    s.etiket = n > 1 ? QStringLiteral("%1/%2 · %3").arg(QString::number(s.sira + 1), QString::number(n), yil) : yil;
    const QString hedef = QDir(s.gecici && s.gecici->isValid() ? s.gecici->path() : QDir::tempPath())
                              .filePath(QStringLiteral("mizan_%1.xlsx").arg(yil));
    QStringList ek{QStringLiteral("--tarih-ilk"), a.ilk, QStringLiteral("--tarih-son"), a.son, QStringLiteral("--donem"), yil};
    if (!a.fis_tipi.isEmpty()) ek << QStringLiteral("--fis-tipi") << a.fis_tipi;
    const bool basladi = ciktilar->is_seridi->rapor_baslat(s.istek.firma, MIZAN_TURU, QStringLiteral("Mizan · Velon · %1").arg(yil),
                                                           s.istek.firma, hedef, s.istek.sirket_id, ek);
    if (!basladi) {
        // A refused year fails the sequence: its end is a warning, never an OK.
        if (_mizan_sirasi) {
            _mizan_sirasi->sonuclar << QStringLiteral("✕ %1: Velon işi başlatılamadı").arg(yil);
            _mizan_sirasi->hata = true;
        }
        _cari_mizan_bitir();
        return false;
    }
    if (_mizan_sirasi && _mizan_sirasi->istek.kart)
        _mizan_sirasi->istek.kart->mizan_adim(QStringLiteral("%1 · Velon'a bağlanılıyor…").arg(_mizan_sirasi->etiket));
    return true;
}

void AnaPencere::_cari_mizan_indi(const QString& yol) {
    if (!_mizan_sirasi) return;
    const std::shared_ptr<CariMizanSirasi> s = _mizan_sirasi;
    if (s->sira >= s->istek.araliklar.size()) return;
    const cekirdek::musteri_cari::MizanAraligi a = s->istek.araliklar[s->sira];
    if (!yol.isEmpty() && QFileInfo(yol).isFile()) {
        QString sonuc;
        if (s->istek.kart) {
            sonuc = s->istek.kart->mizan_yerlestir(a.yil, yol, a.ad);
        } else {
            // The card is gone: the year goes straight into the client's folder.
            try {
                if (s->istek.klasor.isEmpty())
                    throw cekirdek::DegerHatasi(QStringLiteral("Müşterinin klasörü bilinmiyor."));
                cekirdek::musteri_cari::mizan_velon_yerlestir(s->istek.klasor, a.yil, yol, a.ad);
                sonuc = QStringLiteral("✔ %1 mizanı eklendi.").arg(a.yil);
            } catch (...) {
                sonuc = QStringLiteral("✕ %1 mizanı yazılamadı: %2")
                            .arg(QString::number(a.yil), cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
            }
        }
        s->sonuclar << sonuc;
    } else {
        const QString sebep = ciktilar->is_seridi->son_sebep();
        s->sonuclar << QStringLiteral("✕ %1: alınamadı%2")
                           .arg(QString::number(a.yil), sebep.isEmpty() ? QString() : QStringLiteral(" — ") + sebep);
        s->hata = true;
    }
    ++s->sira;
    QTimer::singleShot(cari_mizan_ara_ms, this, [this, s] {
        if (_mizan_sirasi == s) _cari_mizan_sonraki();
    });
}

void AnaPencere::_cari_mizan_durdur() {
    if (_mizan_sirasi) {
        _mizan_sirasi->durdur = true;
        _mizan_sirasi->sonuclar << QStringLiteral("Durduruldu.");
    }
    try {
        ciktilar->is_seridi->durdur();
    } catch (...) {
    }
}

void AnaPencere::_cari_mizan_bitir() {
    const std::shared_ptr<CariMizanSirasi> s = std::move(_mizan_sirasi);
    _mizan_sirasi.reset();
    if (!s) return;
    s->gecici.reset();  // the temporary folder goes with its contents
    QStringList parcalar = s->sonuclar;
    for (const QString& a : s->istek.atlanan) parcalar << QStringLiteral("⚠ ") + a;
    const QString metin = parcalar.isEmpty() ? QStringLiteral("Mizan alınmadı.") : parcalar.join(QStringLiteral("  "));
    const bool eklendi = std::any_of(parcalar.begin(), parcalar.end(), [](const QString& p) { return p.startsWith(u'✔'); });
    const bool hata = s->hata || !eklendi;
    if (s->istek.kart) s->istek.kart->mizan_bitti(metin, hata);
    bildir(QStringLiteral("%1 — %2").arg(s->istek.firma, metin),
           QString::fromLatin1(hata ? parca_bildirim::UYARI : parca_bildirim::OK));
}

std::pair<bool, QString> AnaPencere::_cari_sifre_velon(const SifreIstegi& istek) {
    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) return {false, neden};
    if (ciktilar->is_seridi->mesgul() || _mizan_sirasi || _sifre_isi) return {false, BASKA_IS};
    const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("velon_sifre_"));
    if (hedef.isEmpty()) return {false, BASLATILAMADI};
    // Pending before the start, so that an end reported at once still finds it.
    auto is = std::make_shared<CariSifreIsi>();
    is->istek = istek;
    is->hedef = hedef;
    _sifre_isi = is;
    const QStringList komut = cekirdek::velon_gonder::rapor_komutu(cekirdek::velon_sifre::RAPOR_TURU, {}, hedef);
    const bool basladi = ciktilar->is_seridi->rapor_baslat(istek.firma.isEmpty() ? QStringLiteral("Ofis") : istek.firma,
                                                           cekirdek::velon_sifre::RAPOR_TURU, QStringLiteral("Şifreler · Velon"),
                                                           {}, hedef, {}, {}, komut);
    if (!basladi) {
        if (_sifre_isi == is) _sifre_isi.reset();
        cekirdek::velon_sifre::sonuc_oku(hedef);  // the reserved folder goes
        return {false, BASLATILAMADI};
    }
    return {true, QString()};
}

void AnaPencere::_cari_sifre_indi(const QString& yol) {
    const std::shared_ptr<CariSifreIsi> is = std::move(_sifre_isi);
    _sifre_isi.reset();
    // The result is read once and goes at once with its folder, whatever the job's end.
    const QString okunacak = !yol.isEmpty() ? yol : (is ? is->hedef : QString());
    const altyapi::Json listeler = cekirdek::velon_sifre::sonuc_oku(okunacak);
    if (is && is->hedef != okunacak) cekirdek::velon_sifre::sonuc_oku(is->hedef);
    if (!is) return;
    const QString sebep = listeler.empty() ? ciktilar->is_seridi->son_sebep() : QString();
    if (is->istek.kart) is->istek.kart->sifre_velon_bitti(listeler, sebep);
}

void AnaPencere::_cari_is_durumu(const QString& mesaj) {
    if (_mizan_sirasi) {
        if (_mizan_sirasi->istek.kart)
            _mizan_sirasi->istek.kart->mizan_adim(QStringLiteral("%1 · %2").arg(_mizan_sirasi->etiket, mesaj));
    } else if (_sifre_isi && _sifre_isi->istek.kart) {
        _sifre_isi->istek.kart->sifre_adim(mesaj);
    }
}

} // namespace arayuz
