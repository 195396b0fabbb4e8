^C^F14^BCentred title^b^f^c
Plain words, then ^Bbold^b, ^Iitalic^i, ^Uunderlined^u and ^Xstruck^x ones.
^P4Navy^p, ^P255red^p, ^Rreversed^r, ^R^P10lime^p^r and the default again.
^GRight aligned^g
Tabs:^T6one^T12two^T18three
A ^Llink=SetVar "x" "1"^l with its dotted underline.
^Fmono spaced^f and ^F20big^f text.
Hidden ^Manchor^mtext and a caret at the end ^
