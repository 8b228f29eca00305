#pragma once

/// The stars of the character at this index of the record's arrays; 0 where there is none.
int characterStars(int charID);

/// `balance` plus `change`, stopping at the ends of an int: a record from elsewhere may hold any number.
int addClamped(int balance, long long change);
