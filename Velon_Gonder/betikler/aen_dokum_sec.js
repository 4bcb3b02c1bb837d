// Ticks the `.sec` box of every document row whose invoice number is in the batch and unticks
// the others, then empties the board; the number ticked, -1 on a failure. With no batch every
// box is unticked.
// arguments: invoice numbers (null: untick all).
try {
  var parti = arguments[0], n = 0;
  var l = document.querySelectorAll('.tab-1 .data-table tr');
  for (var i = 0; i < l.length; i++) {
    var k = l[i].querySelector('.sec');
    if (!k) continue;
    var no = null;
    try { no = JSON.parse(l[i].getAttribute('fatura') || 'null').belge_numarasi; } catch (e) {}
    var sec = !!parti && no != null && parti.indexOf(String(no)) >= 0;
    k.checked = sec;
    if (sec) n++;
  }
  if (parti) { var p = document.getElementById('velon-board-inner'); if (p) p.innerHTML = ''; }
  return n;
} catch (e) {
  return -1;
}
