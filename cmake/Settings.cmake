# Build settings. Each is a cache variable compiled in as the default and can
# be overridden at start by an environment variable of the same name.
# The defaults point at the local backend started by scripts/run.sh.
set(SORVINA_LOCAL "http://127.0.0.1:8787/")

set(SORVINA_BASEURL "${SORVINA_LOCAL}app/v1/" CACHE STRING "API base address, ends with app/v1/")
set(SORVINA_BASEURLTOKEN "${SORVINA_LOCAL}" CACHE STRING "OAuth token base address")
set(SORVINA_BASEURLIMAGE "${SORVINA_LOCAL}" CACHE STRING "Image host base address")
set(SORVINA_DOWNLOADTOKEN "5f0c3b9e2a7d41c8b6e09f1a2d3c4b5a6e7f8091" CACHE STRING "Download token (40 hex characters)")
set(SORVINA_AES_KEY "SorvinaLocalDemoKey-32-bytes-ok!" CACHE STRING "AES-256 key of the transaction token (32 ASCII characters)")
set(SORVINA_AES_IV "SorvinaDemoIV-16" CACHE STRING "AES IV of the transaction token (16 ASCII characters)")
set(SORVINA_SUPPORT_PHONE "6281234567890" CACHE STRING "Support phone number")
set(SORVINA_SUPPORT_EMAIL "support@sorvina.local" CACHE STRING "Support e-mail address")
set(SORVINA_SUPPORT_CHAT_URL "${SORVINA_LOCAL}web/chat?phone=6281234567890&text=Halo%20Admin%20Sorvina" CACHE STRING "Support chat link")
set(SORVINA_GUIDE_URL "${SORVINA_LOCAL}web/panduan/" CACHE STRING "Guide site address, ends with /")
set(SORVINA_APPSTORE_URL "${SORVINA_LOCAL}web/appstore" CACHE STRING "App-store page of the program")
set(SORVINA_LOGO_URL "${SORVINA_LOCAL}web/logo.png" CACHE STRING "Address of the product logo on the maker's web site")
set(SORVINA_WEBSITE_URL "${SORVINA_LOCAL}web/" CACHE STRING "The product's web address")
set(SORVINA_MAX_REPLY_MB "64" CACHE STRING "Largest reply taken (an API answer, an image), in whole MB from 1 to 4096; a larger one is refused as it arrives")

set(SORVINA_SETTING_NAMES
  SORVINA_BASEURL SORVINA_BASEURLTOKEN SORVINA_BASEURLIMAGE SORVINA_DOWNLOADTOKEN
  SORVINA_AES_KEY SORVINA_AES_IV SORVINA_SUPPORT_PHONE SORVINA_SUPPORT_EMAIL
  SORVINA_SUPPORT_CHAT_URL SORVINA_GUIDE_URL SORVINA_APPSTORE_URL SORVINA_LOGO_URL
  SORVINA_WEBSITE_URL SORVINA_MAX_REPLY_MB)
