CREATE OR REPLACE PROCEDURE fs_hashbytes_concat ( vn VARCHAR(20), vv VARCHAR(20), vw VARCHAR(20)) AS $$
BEGIN
  vn := CAST(vn AS VARCHAR(20));
  vv := CAST(vv AS VARCHAR(20));
  vw := CAST(vw AS VARCHAR(20));
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', NVARCHAR_BYTES(vv || vn)));
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', NVARCHAR_BYTES('a' || vw)));
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', NVARCHAR_BYTES(LEFT(vv, 1) || CAST(vw AS VARCHAR(20)))));
  INSERT INTO fs_hashes_concat (h) VALUES (HASHBYTES('MD5', 'a' || vw));
END;
$$ LANGUAGE plpgsql;
