#pragma once
#include "text/AnsiString.h"

#include <string>

// The table that a query's text reads all columns of, for a driver that does not describe its
// result's columns: "Select * from T [where ...] [order by ...]" reads T. Empty for any other
// text, also for one that selects from more than one table, groups, unites or writes.
std::string SingleTableOf(const AnsiString& sql);
