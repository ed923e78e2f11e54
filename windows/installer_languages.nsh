; The installer's own sentences, in each of its languages: the box that asks to close a running
; Zentavo, and the lines that say the installation stopped. $INSTDIR\$0 is the running program's
; file. The box names its buttons as Windows labels them in that language.

LangString RunningBox ${LANG_ENGLISH} "${NAME} is running ($INSTDIR\$0). Close it and choose Retry to install, or Cancel to keep the installed ${NAME} as it is."
LangString RunningBox ${LANG_GERMAN} "${NAME} läuft ($INSTDIR\$0). Schließen Sie es und wählen Sie „Wiederholen“, um zu installieren, oder „Abbrechen“, um das installierte ${NAME} unverändert zu lassen."
LangString RunningBox ${LANG_SPANISH} "${NAME} se está ejecutando ($INSTDIR\$0). Ciérrelo y elija «Reintentar» para instalar, o «Cancelar» para dejar ${NAME} instalado tal como está."
LangString RunningBox ${LANG_FRENCH} "${NAME} est en cours d'exécution ($INSTDIR\$0). Fermez-le et choisissez « Réessayer » pour installer, ou « Annuler » pour laisser ${NAME} installé tel quel."
LangString RunningBox ${LANG_ITALIAN} "${NAME} è in esecuzione ($INSTDIR\$0). Chiudilo e scegli «Riprova» per installare, oppure «Annulla» per lasciare ${NAME} installato così com'è."
LangString RunningBox ${LANG_POLISH} "${NAME} jest uruchomiony ($INSTDIR\$0). Zamknij go i wybierz „Ponów próbę”, aby zainstalować, lub „Anuluj”, aby pozostawić zainstalowany ${NAME} bez zmian."
LangString RunningBox ${LANG_PORTUGUESEBR} "O ${NAME} está em execução ($INSTDIR\$0). Feche-o e escolha “Repetir” para instalar, ou “Cancelar” para manter o ${NAME} instalado como está."
LangString RunningBox ${LANG_RUSSIAN} "${NAME} запущен ($INSTDIR\$0). Закройте его и нажмите «Повтор», чтобы установить, или «Отмена», чтобы оставить установленный ${NAME} как есть."
LangString RunningBox ${LANG_TURKISH} "${NAME} çalışıyor ($INSTDIR\$0). Yüklemek için kapatıp «Yeniden Dene»yi, yüklü ${NAME} olduğu gibi kalsın diye «İptal»i seçin."

LangString RunningSilent ${LANG_ENGLISH} "${NAME} is running ($INSTDIR\$0): close it and install again. Nothing was changed."
LangString RunningSilent ${LANG_GERMAN} "${NAME} läuft ($INSTDIR\$0): Schließen Sie es und installieren Sie erneut. Es wurde nichts geändert."
LangString RunningSilent ${LANG_SPANISH} "${NAME} se está ejecutando ($INSTDIR\$0): ciérrelo e instale de nuevo. No se ha cambiado nada."
LangString RunningSilent ${LANG_FRENCH} "${NAME} est en cours d'exécution ($INSTDIR\$0) : fermez-le et installez de nouveau. Rien n'a été modifié."
LangString RunningSilent ${LANG_ITALIAN} "${NAME} è in esecuzione ($INSTDIR\$0): chiudilo e installa di nuovo. Non è stato cambiato nulla."
LangString RunningSilent ${LANG_POLISH} "${NAME} jest uruchomiony ($INSTDIR\$0): zamknij go i zainstaluj ponownie. Nic nie zostało zmienione."
LangString RunningSilent ${LANG_PORTUGUESEBR} "O ${NAME} está em execução ($INSTDIR\$0): feche-o e instale de novo. Nada foi alterado."
LangString RunningSilent ${LANG_RUSSIAN} "${NAME} запущен ($INSTDIR\$0): закройте его и установите снова. Ничего не изменено."
LangString RunningSilent ${LANG_TURKISH} "${NAME} çalışıyor ($INSTDIR\$0): kapatıp yeniden yükleyin. Hiçbir şey değiştirilmedi."

LangString RunningStopped ${LANG_ENGLISH} "${NAME} is running: nothing was changed."
LangString RunningStopped ${LANG_GERMAN} "${NAME} läuft: Es wurde nichts geändert."
LangString RunningStopped ${LANG_SPANISH} "${NAME} se está ejecutando: no se ha cambiado nada."
LangString RunningStopped ${LANG_FRENCH} "${NAME} est en cours d'exécution : rien n'a été modifié."
LangString RunningStopped ${LANG_ITALIAN} "${NAME} è in esecuzione: non è stato cambiato nulla."
LangString RunningStopped ${LANG_POLISH} "${NAME} jest uruchomiony: nic nie zostało zmienione."
LangString RunningStopped ${LANG_PORTUGUESEBR} "O ${NAME} está em execução: nada foi alterado."
LangString RunningStopped ${LANG_RUSSIAN} "${NAME} запущен: ничего не изменено."
LangString RunningStopped ${LANG_TURKISH} "${NAME} çalışıyor: hiçbir şey değiştirilmedi."
