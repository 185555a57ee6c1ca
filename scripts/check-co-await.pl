#!/usr/bin/env perl
# Finds co_await expressions that await anything but a named task: GCC 12
# destroys temporaries inside a co_await expression early or twice. The form
# to use: `auto t = f(args); co_await std::move(t);` (or `co_await t;`).
use strict;
use warnings;

my $found = 0;
for my $file (@ARGV) {
    open(my $fh, '<', $file) or die "$file: $!";
    local $/;
    my $text = <$fh>;
    close($fh);
    # Blank out comments and string literals, keeping line breaks for line numbers.
    $text =~ s{//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"}{
        my $m = $&; $m =~ s/[^\n]/ /g; $m
    }gse;
    while ($text =~ /\bco_await\b\s*/g) {
        my $at = $-[0];
        my $rest = substr($text, pos($text), 200);
        next if $rest =~ /^std::move\s*\(\s*[A-Za-z_]\w*\s*\)/;
        next if $rest =~ /^[A-Za-z_]\w*\s*[;)]/;
        my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
        my ($shown) = $rest =~ /^([^;\n]*)/;
        print "$file:$line: co_await $shown\n";
        $found = 1;
    }
}
exit $found;
