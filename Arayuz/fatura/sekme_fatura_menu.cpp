// The ledgers' right-button menu and the flows that hang on it: the advanced rule dialog on a
// pressed cell's value or on the marked invoices with the prefilled rule it starts from and the
// one writer of its decision, "Bu cari için kural yap…", the removal of an invoice's manual
// mapping, and for invoices of Excel lists the move to the other ledger and the deletion.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis_belge.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QSet>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace dfk = diyalog_fatura_kural;

namespace {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
std::string ss(const QString& s) { return s.toStdString(); }
// Also true for a negative index or one past the last column, so a false result guarantees that
// the column can index the column table. The menu uses it for that as well as for the three
// columns that hold no invoice value.
bool ozel_sutun(int sutun) { return sutun < 0 || sutun >= SUTUN_SAYISI || sutun == _S_SEC || sutun == _S_KAYIT || sutun == _S_CIKAR; }
QString yon_adi(const QString& yon) {
    return fa::yon_adi(yon == QLatin1String("satis") ? QStringLiteral("satis") : QStringLiteral("alis"));
}
// Everything other than "satis" counts as purchases, here and in yon_adi, so the opposite of an
// unknown direction is "satis".
QString diger_yon(const QString& yon) { return yon == QLatin1String("satis") ? QStringLiteral("alis") : QStringLiteral("satis"); }
// Keeps just the digits of the tax number, so that "123 456-7" and "1234567" compare as equal. A
// missing or digitless value gives an empty string.
QString vkn_hane(const Json& satir) {
    QString h;
    for (const QChar c : metin(satir, "vkn"))
        if (c.isDigit()) h += c;
    return h;
}

const QString ISARETLE_ONCE = QStringLiteral("Önce faturaları işaretleyin (satırın başındaki kutu).");

} // namespace

QString tasima_basarisiz_metni() {
    return QStringLiteral("Fatura taşınamadı — kayıt dosyası yazılamadı. Dosya başka bir programda açık olabilir.");
}
QString silme_basarisiz_metni() {
    return QStringLiteral("Fatura silinemedi — kayıt dosyası yazılamadı. Dosya başka bir programda açık olabilir.");
}

// Builds the rule the advanced dialog starts from: the name, the given conditions, and the
// accounts copied from an invoice's resolution. Without a resolution a default-constructed one is
// read instead, so callers with no common answer can pass nullopt.
Json _merkez_taslak(const std::optional<cekirdek::fatura_akis::MerkezCozumu>& coz, const QList<Json>& kosullar,
                    const QString& ad) {
    Json k{{"ad", ss(ad)}, {"kosullar", Json::array()}};
    for (const Json& c : kosullar) k["kosullar"].push_back(c);
    const fa::MerkezCozumu c = coz.value_or(fa::MerkezCozumu{});
    k["matrah"] = Json{{"kod", ss(c.matrah)}, {"ad", ss(c.matrah.isEmpty() ? QString() : c.matrah_ad)}};
    // The payment account is prefilled only when it was chosen by hand ("elle") or came from a
    // rule, meaning a source text that starts with "kural". An account found in any other way
    // leaves both fields blank, so it does not become part of a rule unnoticed.
    const bool odeme = !c.toplam.isEmpty() &&
                       (c.toplam_kaynak == QLatin1String("elle") || c.toplam_kaynak.startsWith(QLatin1String("kural")));
    k["odeme"] = odeme ? Json{{"kod", ss(c.toplam)}, {"ad", ss(c.toplam_ad)}} : Json{{"kod", ""}, {"ad", ""}};
    // The VAT type is carried over only if it has a source and that source is not the withholding
    // case. Otherwise the key is present with an empty text.
    k["kdv_turu"] = !c.kdv_kaynak.isEmpty() && c.kdv_kaynak != QStringLiteral("tevkifatlı fatura") ? ss(c.kdv_turu) : std::string();
    // Unlike "odeme", these two keys are absent altogether when there is no other account, so
    // readers must not expect them.
    if (!c.diger_hesap.isEmpty()) {
        k["diger"] = Json{{"kod", ss(c.diger_hesap)}, {"ad", ss(c.diger_ad)}};
        k["diger_tur"] = ss(c.kalan_tur);
    }
    return k;
}

// ---- The menu ----

QMenu* SekmeFatura::merkez_satir_menusu(const QString& yon, int satir, int sutun) {
    Defter* d = _merkez_defter.value(yon);
    if (!d || satir < 0 || satir >= d->gorunen_bilgi.size()) return nullptr;
    const SatirBilgisi b = d->gorunen_bilgi[satir];
    const QString kimlik = b.kimlik();
    const bool isaretli = d->isaretli.contains(kimlik);
    const QList<SatirBilgisi> tum_isaretli = _merkez_isaretli_kayitlar(yon);
    // The exclude action works on the clicked invoice, or on the whole marked set if the clicked
    // one belongs to it. With three marked, a click on one of them gives three targets, while a
    // click on a fourth, unmarked row gives just that row.
    QStringList hedefler{kimlik};
    if (isaretli && tum_isaretli.size() > 1) {
        hedefler.clear();
        for (const SatirBilgisi& x : tum_isaretli) hedefler << x.kimlik();
    }
    auto* m = new QMenu(this);
    m->addAction(QStringLiteral("Muhasebe kaydı / hesap tanımla…"), this, [this, yon, satir, sutun] {
        if (ozel_sutun(sutun))
            merkez_kayit_goster(yon, satir);
        else
            merkez_hucre_tanimla(yon, satir, sutun);
    });
    // A column without an invoice value falls back to the cari column, so the dialog still gets a
    // usable condition.
    m->addAction(QStringLiteral("Gelişmiş kural (bu değerle)…"), this,
                 [this, yon, satir, sutun] { merkez_hucre_kurali(yon, satir, ozel_sutun(sutun) ? int(_S_CARI) : sutun); });
    m->addAction(QStringLiteral("Bu cari için kural yap…"), this, [this, yon, satir] {
        Defter* dd = _merkez_defter.value(yon);
        if (!dd) return;
        // _merkez_secili_kural_kaydet takes no row but reads the table's current index, so the
        // clicked row must be made current first. Without this the rule would be built from
        // whichever row was current before.
        dd->tablo->selectionModel()->setCurrentIndex(dd->suzgec->index(satir, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        _merkez_secili_kural_kaydet(yon);
    });
    if (!ozel_sutun(sutun)) {
        m->addSeparator();
        // The filter texts may be fewer than the columns; a missing one is shown like an empty
        // one. The cut to 40 characters affects the label only, since the action passes the column
        // and not the text.
        QString deger = sutun < b.suzgec.size() ? b.suzgec[sutun] : QString();
        if (deger.isEmpty()) deger = QStringLiteral("(boş)");
        m->addAction(QStringLiteral("Yalnız bu değeri göster — %1: %2").arg(_MERKEZ_SUTUNLAR()[sutun].first, deger.left(40)), this,
                     [this, yon, satir, sutun] { merkez_yalniz_bu(yon, satir, sutun); });
    }
    m->addSeparator();
    // The clicked row decides the direction for all targets. If it is excluded, the whole marked
    // set is put back, even those that were never out; otherwise the whole set is excluded. A
    // mixed set therefore ends up in one state.
    const bool haric = b.haric();
    QString cikar;
    if (hedefler.size() == 1)
        cikar = haric ? QStringLiteral("Listeye geri al") : QStringLiteral("Listeden çıkar (fişe girmez)");
    else
        cikar = (haric ? QStringLiteral("İşaretli %1 faturayı listeye geri al") : QStringLiteral("İşaretli %1 faturayı listeden çıkar"))
                    .arg(hedefler.size());
    m->addAction(cikar, this, [this, yon, hedefler, haric] { merkez_listeden_cikar(yon, hedefler, !haric); });
    // Marks are kept by invoice identity, not by row number, so they do not depend on the order of
    // the rows.
    m->addAction(isaretli ? QStringLiteral("İşaretini kaldır") : QStringLiteral("İşaretle"), this, [this, yon, kimlik, isaretli] {
        Defter* dd = _merkez_defter.value(yon);
        if (!dd) return;
        if (isaretli)
            dd->isaretli.remove(kimlik);
        else
            dd->isaretli.insert(kimlik);
        _merkez_defter_tazele(yon);
    });
    if (firma) {
        // The entry is offered only if a non-empty manual mapping is stored under this identity; a
        // missing or empty one leaves nothing to remove.
        const Json e = fis_ortak::json_al(fa::merkez_eslemeler(firma->ad), kimlik.toUtf8().constData());
        if (e.is_object() && !e.empty())
            m->addAction(QStringLiteral("Elle seçimi kaldır"), this, [this, yon, satir] {
                Defter* dd = _merkez_defter.value(yon);
                if (!dd) return;
                // _merkez_elle_kaldir also works on the current row, hence the same selection step
                // before the call.
                dd->tablo->selectionModel()->setCurrentIndex(dd->suzgec->index(satir, 0),
                                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                _merkez_elle_kaldir(yon);
            });
    }
    const Json& no_j = fis_ortak::json_al(b.s, "no");
    // Moving and deleting address an invoice by its numeric "no", so an Excel row without a number
    // gets neither action.
    if (metin(b.s, "kaynak") == QLatin1String("excel") && no_j.is_number()) {
        const qint64 no = no_j.get<qint64>();
        m->addAction(QStringLiteral("%1 listesine taşı").arg(yon_adi(diger_yon(yon))), this, [this, yon, no] { merkez_yon_tasi(yon, no); });
        m->addSeparator();
        QList<qint64> nolar = _isaretli_excel_nolari(yon);
        if (nolar.isEmpty()) nolar = {no};
        m->addAction(nolar.size() == 1 ? QStringLiteral("Excel faturasını sil…")
                                       : QStringLiteral("İşaretli %1 Excel faturasını sil…").arg(nolar.size()),
                     this, [this, yon, nolar] { excel_faturalari_sil(yon, nolar); });
    }
    return m;
}

// Opens the menu at a point given in viewport coordinates; a click below the last row opens
// nothing. If menu_ac is set it takes the place of the blocking exec, and it must be finished with
// the menu when it returns, because deletion is scheduled right after.
void SekmeFatura::_merkez_menu(const QString& yon, const QPoint& nokta) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    const QModelIndex i = d->tablo->indexAt(nokta);
    if (!i.isValid()) return;
    QMenu* m = merkez_satir_menusu(yon, i.row(), d->tablo->columnAt(nokta.x()));
    if (!m) return;
    const QPoint yer = d->tablo->viewport()->mapToGlobal(nokta);
    if (menu_ac)
        menu_ac(m, yer);
    else
        m->exec(yer);
    // The tab is the parent and would otherwise keep every menu opened so far until it is
    // destroyed itself.
    m->deleteLater();
}

// Moves a single invoice from ledger yon to the opposite one, whatever is marked. The views are
// refreshed only after the move has been stored, and the result tells whether it was.
bool SekmeFatura::merkez_yon_tasi(const QString& yon, qint64 no) {
    if (!firma) return false;
    const QString hedef = diger_yon(yon);
    if (fa::yon_ata(firma->ad, {no}, hedef) <= 0) {
        // Nothing moved: the pool could not be written, and the ledgers stay as they are.
        _not_yaz(tasima_basarisiz_metni());
        Q_EMIT bilgi(tasima_basarisiz_metni());
        return false;
    }
    Q_EMIT degisti();
    _demo_tazele();
    Q_EMIT bilgi(QStringLiteral("Fatura %1 listesine taşındı.").arg(yon_adi(hedef)));
    return true;
}

// ---- Advanced rule flows ----

bool SekmeFatura::merkez_hucre_kurali(const QString& yon, int satir, int sutun) {
    if (!firma) return false;
    const Defter* d = _merkez_defter.value(yon);
    // Rows and resolutions are separate lists read with the same index, so both lengths are
    // checked.
    if (!d || satir < 0 || satir >= d->gorunen_satirlar.size() || satir >= d->cozumler.size()) return false;
    if (_merkez_plan_engeli()) return false;
    // Record and resolution are copied because the modal dialog runs its own event loop, during
    // which the ledger's lists may be rebuilt.
    const Json kayit = d->gorunen_satirlar[satir];
    const fa::MerkezCozumu coz = d->cozumler[satir];
    // A column that has no field code is treated as the cari column.
    QString kod = _SUTUN_KODU().value(sutun);
    if (kod.isEmpty()) kod = QStringLiteral("cari");
    const auto [kosul, baslik, odak] = fa::hucre_kosulu(kod, kayit);
    const Json taslak = _merkez_taslak(coz, {kosul}, _kural_adi(yon, kosul, kayit));
    // The dialog calls this to get the accounts for a role. It holds its own copy of the record,
    // so the answers stay tied to the invoice the dialog was opened for.
    auto kaynak = [this, yon, kayit](const QString& rol) -> dfk::HesapKaynagi {
        const auto [a, b, c] = _merkez_hesap_kaynagi(yon, rol, kayit);
        return {a, b, c};
    };
    dfk::FaturaKuralDiyalogu w(_plan_secenekleri(), _kural_alanlari(), taslak, _merkez_kural_kayitlari(yon), this, yon, baslik,
                               dfk::FaturaKuralDiyalogu::KAPSAM_FATURA, odak, kaynak);
    if (modal::ac(w) != QDialog::Accepted || !w.kabul) return false;
    return merkez_pencereyi_uygula(yon, w, {kayit});
}

// Opens the same dialog for all marked invoices, with a condition derived from what they have in
// common. The accepted decision is applied to the whole set through merkez_pencereyi_uygula.
bool SekmeFatura::merkez_toplu_gelismis(const QString& yon) {
    if (!firma) return false;
    const QList<SatirBilgisi> isaretli = _merkez_isaretli_kayitlar(yon);
    if (isaretli.isEmpty()) {
        _not_yaz(ISARETLE_ONCE);
        return false;
    }
    if (_merkez_plan_engeli()) return false;
    QList<Json> satirlar;
    QSet<QString> vknler, onekler;
    for (const SatirBilgisi& b : isaretli) {
        satirlar << b.s;
        vknler.insert(vkn_hane(b.s));
        onekler.insert(fa::belge_on_eki(metin(b.s, "fatura_no").trimmed()));
    }
    Json kosul;
    // Picks the narrowest shared trait. If all invoices have the tax number 1234567890, the
    // condition is "vkn contains 1234567890". If the numbers differ but every invoice number has
    // the prefix ABC, it is "fatura_no starts with ABC". Otherwise the first invoice's cari
    // condition is used. An empty value counts as a value of its own, so one invoice without a tax
    // number among others that have it rules out the first case.
    if (vknler.size() == 1 && !vknler.begin()->isEmpty())
        kosul = Json{{"alan", "vkn"}, {"tip", "icerir"}, {"deger", ss(*vknler.begin())}};
    else if (onekler.size() == 1 && !onekler.begin()->isEmpty())
        kosul = Json{{"alan", "fatura_no"}, {"tip", "baslar"}, {"deger", ss(*onekler.begin())}};
    else
        kosul = std::get<0>(fa::hucre_kosulu(QStringLiteral("cari"), satirlar.first()));
    // Accounts are prefilled only if all invoices share the same matrah account. For 600, 600 and
    // 601 the optional is reset and the draft starts from a default resolution.
    std::optional<fa::MerkezCozumu> ortak = isaretli.first().coz;
    for (const SatirBilgisi& b : isaretli)
        if (b.coz.matrah != isaretli.first().coz.matrah) ortak.reset();
    const Json taslak = _merkez_taslak(ortak, {kosul}, QStringLiteral("%1 faturanın kuralı").arg(satirlar.size()));
    // The first marked invoice stands for the whole set when the dialog asks for accounts.
    const Json ilk = satirlar.first();
    auto kaynak = [this, yon, ilk](const QString& rol) -> dfk::HesapKaynagi {
        const auto [a, b, c] = _merkez_hesap_kaynagi(yon, rol, ilk);
        return {a, b, c};
    };
    dfk::FaturaKuralDiyalogu w(_plan_secenekleri(), _kural_alanlari(), taslak, _merkez_kural_kayitlari(yon), this, yon,
                               QStringLiteral("İşaretli %1 fatura — toplu tanımlama").arg(satirlar.size()),
                               QStringLiteral("isaretli:%1").arg(satirlar.size()), QString(), kaynak);
    if (modal::ac(w) != QDialog::Accepted || !w.kabul) return false;
    return merkez_pencereyi_uygula(yon, w, satirlar);
}

// Carries out the dialog's decision by the scope read after it closed, which can differ from the
// one it opened with. The invoice scope writes mappings and saves no rule, the cari scope writes
// one rule per distinct cari condition, and any other scope adds the rule as it stands. False
// means that nothing was applied.
bool SekmeFatura::merkez_pencereyi_uygula(const QString& yon, diyalog_fatura_kural::FaturaKuralDiyalogu& pencere,
                                          const QList<Json>& kayitlar) {
    if (!firma) return false;
    const QString kapsam = pencere.kapsam();
    if (kapsam == dfk::FaturaKuralDiyalogu::KAPSAM_FATURA) {
        Json esleme = pencere.esleme();
        // A cari given as a search is resolved to an account before anything is written, so a
        // failed search leaves all invoices untouched. The account found replaces any "toplam" the
        // mapping already had.
        const Json ara = pencere.cari_ara();
        if (ara.is_object() && !metin(ara, "deger").trimmed().isEmpty()) {
            // Uses the loaded context if there is one and builds it otherwise; the shared pointer
            // keeps it alive for the search.
            std::shared_ptr<const fa::MuhasebeBaglam> B = _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik);
            const auto [kod, ad, sebep] = fa::plan_ara(*B, metin(ara, "tip"), metin(ara, "deger"), yon);
            if (kod.isEmpty()) {
                const QString m = QStringLiteral("Cari hesabı bulunamadı: %1.").arg(sebep);
                _not_yaz(m);
                Q_EMIT bilgi(m);
                return false;
            }
            esleme["toplam"] = ss(kod);
        }
        QStringList kimlikler;
        for (const Json& k : kayitlar) kimlikler << _fatura_kimligi(yon, k);
        try {
            fa::merkez_esleme_toplu_yaz(firma->ad, kimlikler, esleme);
        } catch (const std::exception& e) {
            const QString m = QStringLiteral("Hesap yazılamadı: ") + cekirdek::hata_metni::kullanici_cumlesi(e);
            _not_yaz(m);
            Q_EMIT bilgi(m);
            return false;
        }
        _baglami_tazele();
        _merkez_defter_tazele(yon);
        Q_EMIT degisti();
        const QString m = QStringLiteral("%1 faturaya hesap yazıldı (yalnız bu faturalar — kural kaydedilmedi).").arg(kimlikler.size());
        _not_yaz(m);
        Q_EMIT bilgi(m);
        return true;
    }
    const Json kural = pencere.kural();
    if (kapsam == dfk::FaturaKuralDiyalogu::KAPSAM_CARI_KURALLARI) {
        // Works on a copy of the rule list, which is handed over for writing once, after the loop.
        QList<Json> l = _merkez_kural_listesi.value(yon);
        QSet<QString> gorulen;
        int secili = -1, yeni = 0;
        for (const Json& k : kayitlar) {
            const Json kosul = std::get<0>(fa::hucre_kosulu(QStringLiteral("toplam"), k));
            // Invoices that yield the same field and the same folded value get one rule between
            // them. Three invoices, two of them with the same condition, give two rules and a
            // count of 2.
            const QString anahtar = metin(kosul, "alan") + u'|' + cekirdek::kosul::katla(metin(kosul, "deger").trimmed());
            if (gorulen.contains(anahtar)) continue;
            gorulen.insert(anahtar);
            Json r = kural;
            // The accounts come from the dialog, but its conditions and name are replaced by those
            // of this invoice's cari.
            r["kosullar"] = Json::array({kosul});
            r["ad"] = ss(QString(metin(k, "unvan").trimmed().left(30) + u' ' +
                                 (yon == QLatin1String("satis") ? QStringLiteral("satışları") : QStringLiteral("alışları")))
                             .trimmed());
            // A rule with the same conditions is merged in place instead of being added twice, and
            // counts in the total like a new one. The selection ends on the rule handled last.
            if (const int i = fa::ayni_kosullu_kural(l, r); i >= 0) {
                l[i] = fa::kural_birlestir(l[i], r);
                secili = i;
            } else {
                l << r;
                secili = int(l.size()) - 1;
            }
            ++yeni;
        }
        return _merkez_kurallari_yaz(yon, l, secili, QStringLiteral("eklendi (%1 cari)").arg(yeni));
    }
    return _merkez_kural_ekle(yon, kural);
}

// ---- The selected invoice ----

QString SekmeFatura::_merkez_secili_kimlik(const QString& yon) const {
    const Defter* d = _merkez_defter.value(yon);
    if (!d || !d->tablo->selectionModel()) return {};
    const QModelIndex i = d->tablo->selectionModel()->currentIndex();
    if (!i.isValid() || i.row() >= d->gorunen_bilgi.size()) return {};
    return d->gorunen_bilgi[i.row()].kimlik();
}

// Turns the current invoice into a suggested rule, completes it with the accounts known for that
// invoice, and stores it once the user accepts it in the rule window.
bool SekmeFatura::_merkez_secili_kural_kaydet(const QString& yon) {
    if (!firma) return false;
    const Defter* d = _merkez_defter.value(yon);
    if (!d || !d->tablo->selectionModel()) return false;
    const QModelIndex i = d->tablo->selectionModel()->currentIndex();
    if (!i.isValid() || i.row() >= d->gorunen_satirlar.size()) return false;
    const Json kayit = d->gorunen_satirlar[i.row()];
    // value() gives a default resolution when the list is shorter than the row number, and an
    // empty matrah then leaves the suggestion as it is.
    const fa::MerkezCozumu coz = d->cozumler.value(i.row());
    Json k = fa::kural_onerisi(fa::merkez_kural_kaydi(kayit));
    QString bas = metin(kayit, "unvan").trimmed().left(30);
    // An invoice without a title is named after its tax number.
    if (bas.isEmpty()) bas = metin(kayit, "vkn").trimmed();
    k["ad"] = ss(QString(bas + u' ' + (yon == QLatin1String("satis") ? QStringLiteral("satışları") : QStringLiteral("alışları"))).trimmed());
    QHash<QString, QString> adlar;
    // Maps account codes to names for the lookups below; a code that is not in the plan gets an
    // empty name.
    for (const auto& [kod, ad] : _plan_secenekleri()) adlar.insert(kod, ad);
    if (!coz.matrah.isEmpty()) k["matrah"] = Json{{"kod", ss(coz.matrah)}, {"ad", ss(adlar.value(coz.matrah))}};
    const Json e = fis_ortak::json_al(fa::merkez_eslemeler(firma->ad),
                                      fa::fatura_kimlik(yon, metin(kayit, "fatura_no"), metin(kayit, "vkn")).toUtf8().constData());
    // The payment account is taken from the manual mapping alone, not from the resolution, and
    // overwrites what the suggestion held.
    if (const QString t = metin(e, "toplam").trimmed(); !t.isEmpty()) k["odeme"] = Json{{"kod", ss(t)}, {"ad", ss(adlar.value(t))}};
    const auto w = _merkez_kural_penceresi(yon, k, kayit);
    if (modal::ac(*w) != QDialog::Accepted || !w->kabul) return false;
    return _merkez_kural_ekle(yon, w->kural());
}

// Removes the manual mapping of the current row only; marks play no part. If nothing was stored,
// the ledger is still refreshed, but no message is sent and the result is false.
bool SekmeFatura::_merkez_elle_kaldir(const QString& yon) {
    if (!firma) return false;
    const QString kimlik = _merkez_secili_kimlik(yon);
    if (kimlik.isEmpty()) return false;
    int n = 0;
    try {
        n = fa::merkez_esleme_kaldir(firma->ad, {kimlik});
    } catch (const std::exception& e) {
        const QString m = QStringLiteral("Elle seçim kaldırılamadı: ") + cekirdek::hata_metni::kullanici_cumlesi(e);
        _not_yaz(m);
        Q_EMIT bilgi(m);
        return false;
    }
    _baglami_tazele();
    _merkez_defter_tazele(yon, kimlik);
    if (n > 0) Q_EMIT bilgi(QStringLiteral("Elle seçim kaldırıldı — fatura yeniden kurallara ve cari taramasına bırakıldı."));
    return n > 0;
}

// ---- Excel invoices ----

QList<qint64> SekmeFatura::_isaretli_excel_nolari(const QString& yon) const {
    QList<qint64> l;
    for (const SatirBilgisi& b : _merkez_isaretli_kayitlar(yon)) {
        const Json& no = fis_ortak::json_al(b.s, "no");
        // The number test has to come before get, which throws on a value of another type such as
        // text.
        if (metin(b.s, "kaynak") == QLatin1String("excel") && no.is_number()) l << no.get<qint64>();
    }
    return l;
}

// Deletes Excel invoices after a confirmation and returns how many were removed. Zero covers a
// refusal, an empty list, no company and a failed write alike.
int SekmeFatura::excel_faturalari_sil(const QString& yon, const QList<qint64>& nolar) {
    if (!firma || nolar.isEmpty()) return 0;
    if (!bicim::onay_sor(this, QStringLiteral("Faturayı Sil"),
                         QStringLiteral("%1 Excel faturası silinsin mi? (Velon'dan gelenler etkilenmez; Excel listesini yeniden alırsanız "
                                        "geri gelir.)")
                             .arg(nolar.size()),
                         QStringLiteral("Sil"), {}, true, true))
        return 0;
    int n = 0;
    try {
        n = fa::kayitlari_sil(firma->ad, nolar);
    } catch (const std::exception& e) {
        Q_EMIT bilgi(QStringLiteral("Fatura silinemedi: ") + cekirdek::hata_metni::kullanici_cumlesi(e));
        return 0;
    }
    if (n <= 0) {
        // The pool could not be written: nothing was deleted, the marks stay.
        _not_yaz(silme_basarisiz_metni());
        Q_EMIT bilgi(silme_basarisiz_metni());
        return 0;
    }
    // Clears all marks of this ledger, not just those of the deleted invoices, and does so before
    // the refresh so that no mark is left for an invoice that is gone.
    if (Defter* d = _merkez_defter.value(yon)) d->isaretli.clear();
    Q_EMIT degisti();
    _yenile();
    Q_EMIT bilgi(QStringLiteral("%1 Excel faturası silindi.").arg(n));
    return n;
}

} // namespace arayuz::sekme_fatura
