#pragma once
// A tree whose columns wrap their texts at the column's width: the rows grow to the wrapped
// height and are laid out again on every change of a column's width, so a long sentence with
// an amount in it is never cut. The first column takes the width of its content, at most
// `ilk_pay` of the viewport; the last one stretches over the rest.
//
//   bicim::sarili_agac(agac_denetim);
class QTreeView;

namespace arayuz::bicim {

void sarili_agac(QTreeView* agac, double ilk_pay = 0.45);

} // namespace arayuz::bicim
