48:"LETTER":"Offer":"OFFER.DOC":"C:\USERS\DATA":65808:"":
2:"":"Folder":"FOLDER.HDR":"C:\ARC":1048848:"x":
48:"LETTER"
3:"T":"N":\
"D":"C:\X":272:"":
