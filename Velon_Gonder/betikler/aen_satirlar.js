// The `fatura` attribute of every row of the screen's document table, as written (rows
// without one give null).
var l = document.querySelectorAll('.tab-1 .data-table tr'), r = [];
for (var i = 0; i < l.length; i++) r.push(l[i].getAttribute('fatura'));
return r;
