# The one place that names the product. Everything else reads BuildInfo.h.
set(DS_PRODUCT_NAME "Doll Studio")
set(DS_EXECUTABLE "dollstudio")
set(DS_PACKAGE_ID "com.dollstudio.game")
set(DS_VERSION "0.1.0")
set(DS_COMPANY "Doll Studio Games")
