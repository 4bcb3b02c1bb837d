// The declaration page's row actions: download menus and copies into Downloads, opening a file
// or the files folder, the Excel list, the context menu, hiding and showing companies, MUHSGK
// period marks and record deletion. The two pool edits read the pool file fresh under the pool
// lock, change it, write it and refresh the page.
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_gorunum.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/sema.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace arayuz {

namespace bt = cekirdek::beyanname_takip;
namespace of = cekirdek::ofis_firmalar;
using bt::Json;

namespace {

QString metin(const Json& j, const char* anahtar) { return json_metni(j, anahtar); }

QString satir_adi(const bt::ListeSatiri& s, bool kimlik_de = true) {
    const QString f = metin(s.kayit, "firma");
    if (!f.isEmpty()) return f;
    const QString k = metin(s.kayit, "kisa_ad");
    if (!k.isEmpty() || !kimlik_de) return k;
    return of::anahtar(s.sirket_id, metin(s.kayit, "kimlik"));
}

bool isaret_hedefi(const bt::ListeSatiri& s) {
    return metin(s.kayit, "tur") == bt::MUHSGK && !metin(s.kayit, "kimlik").isEmpty();
}

QStringList ayri_kimlikler(const QList<const bt::ListeSatiri*>& l) {
    QStringList k;
    for (const bt::ListeSatiri* s : l)
        if (const QString v = metin(s->kayit, "kimlik"); !k.contains(v)) k << v;
    return k;
}

} // namespace

// ---- Downloads ----

QList<EkranBeyanname::IndirmeSecenegi> EkranBeyanname::indirme_secenekleri(int r) const {
    QList<IndirmeSecenegi> l;
    const bt::ListeSatiri* s = satir(r);
    if (!s) return l;
    for (const bt::BelgeSatiri& b : s->dosyalar) {
        if (!b.var) continue;
        QString m = beyanname_metin::_pdf_adi(b.etiket);
        if (const qsizetype i = b.etiket.indexOf(QStringLiteral(" · ")); i >= 0) m += QStringLiteral(" · ") + b.etiket.mid(i + 3);
        l << IndirmeSecenegi{m, {b.yol}, false};
    }
    if (l.size() > 1) {
        IndirmeSecenegi hepsi{QStringLiteral("Hepsini İndir (%1 dosya)…").arg(l.size()), {}, true};
        for (const IndirmeSecenegi& o : l) hepsi.yollar << o.yollar;
        l << hepsi;
    }
    return l;
}

QMenu* EkranBeyanname::_indirme_menusu(int r, QWidget* ust) {
    const bt::ListeSatiri* s = satir(r);
    if (!s) return nullptr;
    const QList<IndirmeSecenegi> secenekler = indirme_secenekleri(r);
    if (secenekler.isEmpty()) {
        if (s->durum == bt::durumlar::INMEDI || s->durum == bt::durumlar::EKSIK)
            Q_EMIT bilgi(bt::inmeme_sebebi(s->kayit, _ebeyan_bilgisi).uzun);
        else Q_EMIT bilgi(QStringLiteral("Bu beyannamenin dosyası henüz inmedi — 'İnmeyenleri İndir' ile indirin."));
        return nullptr;
    }
    auto* menu = new QMenu(ust);
    for (const IndirmeSecenegi& o : secenekler) {
        QAction* a = menu->addAction(o.hepsi ? o.metin : QStringLiteral("⬇ ") + o.metin);
        const QStringList yollar = o.yollar;
        connect(a, &QAction::triggered, this, [this, yollar] { dosya_indir(yollar); });
    }
    return menu;
}

QStringList EkranBeyanname::dosya_indir(const QStringList& yollar) {
    QStringList kopyalar, hatalar;
    for (const QString& y : yollar) {
        if (!QFileInfo(y).isFile()) continue;
        try {
            kopyalar << indir_kopyala(y);
        } catch (...) {
            hatalar << cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), y);
        }
    }
    if (!hatalar.isEmpty()) Q_EMIT bilgi(hatalar.first());
    if (!kopyalar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("%1 dosya İndirilenler'e indi.").arg(kopyalar.size()));
        if (IndirmeBalonu* b = indirme_bildir(kopyalar)) b->move(QCursor::pos());
    }
    return kopyalar;
}

void EkranBeyanname::_dosyayi_ac(const QString& yol) {
    try {
        if (!QFileInfo(yol).isFile()) throw std::runtime_error("yok");
        ac(yol);
    } catch (...) {
        Q_EMIT bilgi(QStringLiteral("Dosya açılamadı: %1").arg(QFileInfo(yol).fileName()));
    }
}

void EkranBeyanname::_klasoru_ac() {
    const QString k = klasor();
    altyapi::klasor_olustur(k);
    if (altyapi::kabukla_ac(k)) return;
    if (altyapi::gezginde_goster(k)) return;
    Q_EMIT bilgi(QStringLiteral("Klasör açılamadı: %1").arg(QDir::toNativeSeparators(k)));
}

QString EkranBeyanname::excel_aktar() {
    if (satirlar.isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("Aktarılacak satır yok."));
        return {};
    }
    const auto parca = [](const QString& m) {
        QString s = m == QStringLiteral("Tümü") ? QStringLiteral("tumu") : m;
        s.replace(u' ', u'_');
        return s;
    };
    const QString ad = QStringLiteral("beyanname_takip_%1-%2.xlsx").arg(parca(kutu_yil->currentText()), parca(kutu_ay->currentText()));
    const QString yol = hedef_yolu(ad);
    try {
        bt::excel_aktar(satirlar, yol);
    } catch (...) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return {};
    }
    Q_EMIT bilgi(QStringLiteral("%1 satır Excel'e yazıldı: %2").arg(satirlar.size()).arg(QDir::toNativeSeparators(yol)));
    indirme_bildir({yol}, dugme_excel);
    return yol;
}

// ---- Menus ----

void EkranBeyanname::_menu_ac(QMenu* menu, const QPoint& yer) {
    if (!menu) return;
    if (menu_kancasi) menu_kancasi(menu);
    else if (!menu->isEmpty()) menu->exec(yer);
    menu->deleteLater();
}

void EkranBeyanname::_hucre_tiklandi(int r, int sutun) {
    const bt::ListeSatiri* s = satir(r);
    if (!s) return;
    if (sutun == S_DOSYA) {
        QMenu* m = _indirme_menusu(r, this);
        return _menu_ac(m, QCursor::pos());
    }
    if ((sutun == S_PERIYOT || sutun == S_DURUM) && metin(s->kayit, "tur") == bt::MUHSGK &&
        (sutun == S_PERIYOT || s->durum == bt::durumlar::BELIRSIZ)) {
        auto* ana = new QMenu(this);
        _periyot_menusu(r, ana);
        QMenu* alt = nullptr;
        for (QAction* a : ana->actions())
            if (a->menu()) alt = a->menu();
        if (!alt) {
            delete ana;
            return;
        }
        const QRect hucre = tablo->visualRect(tablo->model()->index(r, sutun));
        if (menu_kancasi) menu_kancasi(alt);
        else alt->exec(tablo->viewport()->mapToGlobal(hucre.bottomLeft()));
        ana->deleteLater();
    }
}

void EkranBeyanname::_cift_tik(int r, int) {
    if (!satir(r)) return;
    _menu_ac(_indirme_menusu(r, this), QCursor::pos());
}

QList<const bt::ListeSatiri*> EkranBeyanname::_periyot_hedefleri(int r) const {
    QList<int> sirasi;
    const QModelIndexList secili = tablo->selectionModel()->selectedRows();
    bool icinde = false;
    for (const QModelIndex& i : secili) {
        sirasi << i.row();
        if (i.row() == r) icinde = true;
    }
    if (!icinde) sirasi = {r};
    std::sort(sirasi.begin(), sirasi.end());
    QList<const bt::ListeSatiri*> l;
    for (int i : sirasi)
        if (const bt::ListeSatiri* s = satir(i); s && isaret_hedefi(*s)) l << s;
    return l;
}

void EkranBeyanname::_periyot_eylemleri(QMenu* menu, const QStringList& kimlikler, bool sgk) {
    const QList<std::pair<QString, QString>> girdiler{{QStringLiteral("Aylık"), QStringLiteral("aylik")},
                                                      {QStringLiteral("3 Aylık"), QStringLiteral("uc_aylik")},
                                                      {QStringLiteral("MUHSGK vermez"), QStringLiteral("vermez")},
                                                      {QStringLiteral("İşareti kaldır"), QString()}};
    for (const auto& [ad, kod] : girdiler) {
        QAction* a = menu->addAction(sgk && !kod.isEmpty() ? ad + QStringLiteral("  (SGK'lı — her zaman aylık)") : ad);
        a->setEnabled(!(sgk && !kod.isEmpty()));
        const QString periyot = kod;
        connect(a, &QAction::triggered, this, [this, kimlikler, periyot] { periyot_isaretle(kimlikler, periyot); });
    }
}

QMenu* EkranBeyanname::_periyot_menusu(int r, QMenu* ust) {
    const QList<const bt::ListeSatiri*> hedefler = _periyot_hedefleri(r);
    if (hedefler.isEmpty()) return nullptr;
    const QStringList kimlikler = ayri_kimlikler(hedefler);
    QString baslik = QStringLiteral("MUHSGK periyodu");
    if (kimlikler.size() > 1) baslik += QStringLiteral(" (%1 firma)").arg(kimlikler.size());
    QMenu* alt = ust->addMenu(baslik);
    const bool sgk = std::all_of(hedefler.begin(), hedefler.end(),
                                 [](const bt::ListeSatiri* s) { return s->periyot.kaynak == QLatin1String("sgk"); });
    _periyot_eylemleri(alt, kimlikler, sgk);
    ust->addSeparator();
    return alt;
}

std::pair<QString, QList<const bt::ListeSatiri*>> EkranBeyanname::periyot_toplu_hedef() const {
    QList<int> sirasi;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) sirasi << i.row();
    const QString tur = sirasi.isEmpty() ? QStringLiteral("görünen") : QStringLiteral("seçili");
    if (sirasi.isEmpty())
        for (int r = 0; r < tablo->rowCount(); ++r) sirasi << r;
    std::sort(sirasi.begin(), sirasi.end());
    QList<const bt::ListeSatiri*> l;
    for (int r : sirasi)
        if (const bt::ListeSatiri* s = satir(r); s && isaret_hedefi(*s) && s->periyot.kaynak != QLatin1String("sgk")) l << s;
    return {tur, l};
}

QMenu* EkranBeyanname::_periyot_dugme_menusu(QWidget* ust) {
    auto* menu = new QMenu(ust);
    const auto [tur, hedefler] = periyot_toplu_hedef();
    if (hedefler.isEmpty()) {
        menu->addAction(QStringLiteral("İşaretlenecek firma yok (SGK'lılar her zaman aylık)"))->setEnabled(false);
        return menu;
    }
    const QStringList kimlikler = ayri_kimlikler(hedefler);
    QString t = tur;
    t[0] = t[0].toUpper();
    menu->addAction(QStringLiteral("%1 %2 firmaya:").arg(t).arg(kimlikler.size()))->setEnabled(false);
    _periyot_eylemleri(menu, kimlikler, false);
    return menu;
}

QMenu* EkranBeyanname::_sag_tik_menusu(int r, QWidget* ust) {
    const bt::ListeSatiri* s = satir(r);
    if (!s) return nullptr;
    const bt::ListeSatiri kopya = *s;
    auto* menu = new QMenu(ust);
    parca_gorunum::gizle_menusu(
        menu, kopya.gizli, of::BEYANNAME, [this, kopya](const QStringList& m) { gizle({kopya}, m); },
        [this, kopya](const QStringList& m) { goster({kopya}, m); });
    menu->addSeparator();
    _periyot_menusu(r, menu);
    const QString firma_anahtari = kopya.programda;
    const auto firmayi_ac = [this, menu, firma_anahtari] {
        if (firma_anahtari.isEmpty()) return;
        QAction* a = menu->addAction(QStringLiteral("Firmayı Aç (%1)").arg(firma_anahtari));
        connect(a, &QAction::triggered, this, [this, firma_anahtari] { Q_EMIT firma_acildi(firma_anahtari); });
    };
    if (bt::TURETILMIS().contains(kopya.durum)) {
        firmayi_ac();
        return menu;
    }
    for (const bt::BelgeSatiri& b : kopya.dosyalar) {
        QAction* a = menu->addAction(QStringLiteral("%1 dosyasını aç").arg(b.etiket));
        a->setEnabled(b.var);
        const QString yol = b.yol;
        connect(a, &QAction::triggered, this, [this, yol] { _dosyayi_ac(yol); });
    }
    for (const IndirmeSecenegi& o : indirme_secenekleri(r)) {
        QAction* a = menu->addAction(o.hepsi ? o.metin : QStringLiteral("⬇ ") + o.metin);
        const QStringList yollar = o.yollar;
        connect(a, &QAction::triggered, this, [this, yollar] { dosya_indir(yollar); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Klasörü Aç")), &QAction::triggered, this, [this] { _klasoru_ac(); });
    QAction* indir = menu->addAction(QStringLiteral("Bu satırın dosyalarını indir"));
    indir->setEnabled(!_calisiyor);
    const Json kayit = kopya.kayit;
    connect(indir, &QAction::triggered, this, [this, kayit] {
        Q_EMIT velon_al_istendi({{QStringLiteral("kip"), QStringLiteral("liste")},
                                 {QStringLiteral("kayitlar"),
                                  QVariantList{QJsonDocument::fromJson(QByteArray::fromStdString(kayit.dump()))
                                                   .object()
                                                   .toVariantMap()}}});
    });
    firmayi_ac();
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Kaydı Sil…")), &QAction::triggered, this, [this, kayit] { kayit_sil({kayit}); });
    return menu;
}

void EkranBeyanname::_sag_tik(const QPoint& yer) {
    const QModelIndex i = tablo->indexAt(yer);
    if (!i.isValid()) return;
    _menu_ac(_sag_tik_menusu(i.row(), this), tablo->viewport()->mapToGlobal(yer));
}

// ---- Pool edits ----

int EkranBeyanname::periyot_isaretle(const QStringList& kimlikler, const QString& periyot) {
    int sayi = 0;
    const bool yazildi = bt::havuz_guncelle(bt::havuz_yolu(kok), [&](Json& h) {
        sayi = bt::periyot_isaretle(h, kimlikler, periyot);
        return sayi > 0;
    });
    if (!yazildi) {
        Q_EMIT bilgi(QStringLiteral("Periyot yazılamadı — havuz dosyası yazılamıyor."));
        return 0;
    }
    yenile();
    const auto it = bt::PERIYOT_ADI().find(periyot);
    Q_EMIT bilgi(QStringLiteral("%1 firma: MUHSGK periyodu %2.")
                     .arg(sayi)
                     .arg(periyot.isEmpty() || it == bt::PERIYOT_ADI().end() ? QStringLiteral("işareti kaldırıldı")
                                                                           : it->second));
    return sayi;
}

int EkranBeyanname::kayit_sil(const QList<Json>& kayitlar) {
    if (kayitlar.isEmpty()) return 0;
    if (!bicim::onay_sor(this, QStringLiteral("Kaydı Sil"),
                         QStringLiteral("%1 beyanname kaydı listeden silinecek. Dosyalar klasörde KALIR; bir sonraki "
                                        "'Velon'dan Al' kaydı yeniden getirir.")
                             .arg(kayitlar.size()),
                         QStringLiteral("Sil"), {}, true, true))
        return 0;
    QStringList anahtarlar;
    for (const Json& k : kayitlar) anahtarlar << metin(k, "anahtar");
    int sayi = 0;
    const QString kl = klasor();
    const bool yazildi = bt::havuz_guncelle(bt::havuz_yolu(kok), [&](Json& h) {
        sayi = bt::kayit_sil(h, anahtarlar, kl);
        return sayi > 0;
    });
    if (!yazildi) {
        Q_EMIT bilgi(QStringLiteral("Kayıt silinemedi — havuz dosyası yazılamıyor."));
        return 0;
    }
    yenile();
    Q_EMIT bilgi(QStringLiteral("%1 kayıt silindi (dosyalar klasörde duruyor).").arg(sayi));
    return sayi;
}

// ---- Hiding and showing ----

int EkranBeyanname::gizle(const QList<bt::ListeSatiri>& l, const QStringList& moduller) {
    int sayi = 0;
    QStringList adlar;
    for (const bt::ListeSatiri& s : l) {
        const QString a = of::anahtar(s.sirket_id, metin(s.kayit, "kimlik"));
        if (a.isEmpty() || !of::gizle(a, moduller, kok)) continue;
        ++sayi;
        if (const QString ad = satir_adi(s); !adlar.contains(ad)) adlar << ad;
    }
    if (sayi) {
        std::sort(adlar.begin(), adlar.end());
        Q_EMIT bilgi(parca_gorunum::gizle_bildirimi(adlar, moduller, of::BEYANNAME, true));
        _kutulari_kur();
        _suz();
    }
    return sayi;
}

int EkranBeyanname::goster(const QList<bt::ListeSatiri>& l, const QStringList& moduller) {
    int sayi = 0;
    QStringList adlar;
    for (const bt::ListeSatiri& s : l) {
        if (!of::goster(of::anahtarlar(s.sirket_id, metin(s.kayit, "kimlik")), moduller, kok)) continue;
        ++sayi;
        if (const QString ad = satir_adi(s, false); !adlar.contains(ad)) adlar << ad;
    }
    if (sayi) {
        std::sort(adlar.begin(), adlar.end());
        Q_EMIT bilgi(parca_gorunum::gizle_bildirimi(adlar, moduller, of::BEYANNAME, false));
        _kutulari_kur();
        _suz();
    }
    return sayi;
}

int EkranBeyanname::eskileri_gizle() {
    int sayi = 0;
    QStringList yazilan;
    for (const QString& k : _eskiler)
        if (of::gizle(k, QStringList{of::BEYANNAME}, kok)) {
            ++sayi;
            yazilan << k;
        }
    if (!sayi) return 0;
    int cari = 0;
    try {
        cekirdek::sema::Durum durum{};
        const Json veri = cekirdek::musteri_cari::oku(cekirdek::musteri_cari::dosya_yolu(kok), &durum);
        for (const QString& k : yazilan)
            if (cekirdek::musteri_cari::kayit(veri, k)) ++cari;
    } catch (...) {
        cari = 0;
    }
    QStringList adlar;
    const Json& kayitlar = havuz.contains("kayitlar") ? havuz["kayitlar"] : Json();
    for (const QString& k : yazilan) {
        QString ad = k;
        if (kayitlar.is_object())
            for (const auto& [anahtar, kayit] : kayitlar.items())
                if (metin(kayit, "kimlik") == k) {
                    const QString f = metin(kayit, "firma"), kisa = metin(kayit, "kisa_ad");
                    ad = !f.isEmpty() ? f : !kisa.isEmpty() ? kisa : k;
                    break;
                }
        if (!adlar.contains(ad)) adlar << ad;
    }
    std::sort(adlar.begin(), adlar.end());
    QString bildirim = parca_gorunum::gizle_bildirimi(adlar, {of::BEYANNAME}, of::BEYANNAME, true);
    if (cari > 0) bildirim += QStringLiteral(" %1 cari kaydı var — kayıtlar silinmedi.").arg(altyapi::sayi_ekli(cari, altyapi::SayiEki::IyelikIlgi));
    Q_EMIT bilgi(bildirim);
    _kutulari_kur();
    _suz();
    return sayi;
}

} // namespace arayuz
