/*
 * Builds a Repository holding the two base addresses Api supplies.
 */
#include "apiservice/repository.h"

#include "apiservice/api.h"

Repository::Repository() : m_baseurl(Api::baseurl()), m_baseurltoken(Api::baseurltoken()) {}
