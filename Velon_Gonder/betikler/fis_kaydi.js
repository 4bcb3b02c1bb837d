// The voucher list of Velon's import screen as the cut changes it, kept in this document.
// arguments[0] true: start keeping (just before 'Fiş Kes'); a watcher takes the list's rows at
// every change of the page, so rows that Velon writes and then empties are still known.
// arguments[0] false: the rows as they stand now, or as they last stood when Velon has emptied
// the list: {canli: whether the list holds them now, satirlar: per voucher its number, the class
// of its result span, its result text and its selection box (1 ticked, 0 not, -1 none)}; null
// when this document keeps nothing and its list holds no voucher.
try {
  var baslat = !!arguments[0];
  function satirlar() {
    var kutu = document.getElementById('scroll');
    if (!kutu) return [];
    var l = kutu.querySelectorAll('.fis-aktarim');
    var d = [];
    for (var i = 0; i < l.length; i++) {
      var f = l[i];
      var no = f.querySelector('#fisNo') || f.querySelector('input.form_Metin_Table02');
      var m = f.querySelector('.message-div');
      var sp = m ? m.querySelector('span') : null;
      var s = f.querySelector('input.secim');
      d.push({no: no ? String(no.value || '').trim() : '',
              sinif: sp ? String(sp.className || '') : '',
              mesaj: m ? String(m.innerText || m.textContent || '') : '',
              secim: s ? (s.checked ? 1 : 0) : -1});
    }
    return d;
  }
  var k = window.__kalemtoFisKaydi;
  if (baslat) {
    if (k && k.gozcu) k.gozcu.disconnect();
    var ilk = satirlar();
    if (!ilk.length) { window.__kalemtoFisKaydi = null; return null; }
    k = {son: ilk, gozcu: null};
    var al = function () { var d = satirlar(); if (d.length) k.son = d; };
    k.gozcu = new MutationObserver(al);
    k.gozcu.observe(document.body || document.documentElement,
                    {childList: true, subtree: true, characterData: true, attributes: true});
    window.__kalemtoFisKaydi = k;
    return {canli: true, satirlar: ilk};
  }
  var simdi = satirlar();
  if (simdi.length) {
    if (k) k.son = simdi;
    return {canli: true, satirlar: simdi};
  }
  if (k && k.son && k.son.length) return {canli: false, satirlar: k.son};
  return null;
} catch (e) {
  return null;
}
