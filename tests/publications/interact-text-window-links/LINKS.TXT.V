Top of the text. Click ^Lthe script link=SetVar "clicked" "yes"|AlertBox "Link" "The script ran."^l or ^Lgo to the end=:END^l or ^Lnowhere=:missing^l.
Line two.
Line three.
Line four.
Line five.
Line six.
Line seven.
Line eight.
Line nine.
Line ten.
Line eleven.
^Mend^m^BThe end anchor line^b
Line after the anchor.
Last line.
