# Picture helpers for the desktop window tests (ImageMagick), sourced by them.

# Root-mean-square difference of two pictures, 0 (same) to 1.
difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'; }
# Mean colour, as "r g b" in 0 … 255.
mean_colour() { identify -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]\n' "$1"; }
# The colour at a window pixel, the same way.
colour_at() { identify -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" "$1"; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
