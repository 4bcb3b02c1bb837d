// One page of the e-archive query list: for each row of #fatura-table tbody its inputs and
// selects as [name, value] pairs (except `secili`, values trimmed); and the page position from
// .altBar ("<page> / <pages>"), 1 of 1 without it.
var r = [];
var l = document.querySelectorAll('#fatura-table tbody tr');
for (var i = 0; i < l.length; i++) {
  var o = [], a = l[i].querySelectorAll('input, select');
  for (var j = 0; j < a.length; j++) {
    var ad = a[j].getAttribute('name');
    if (!ad || ad === 'secili') continue;
    o.push([ad, String(a[j].value == null ? '' : a[j].value).trim()]);
  }
  r.push(o);
}
var sayfa = 1, toplam = 1, b = document.querySelector('.altBar');
if (b) {
  var m = /(\d+)\s*\/\s*(\d+)/.exec(String(b.innerText || b.textContent || ''));
  if (m) { sayfa = Number(m[1]); toplam = Number(m[2]); }
}
return {satirlar: r, sayfa: sayfa, toplam: toplam};
