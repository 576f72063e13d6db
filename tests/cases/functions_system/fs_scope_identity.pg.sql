CREATE OR REPLACE PROCEDURE fs_scope_identity ( INOUT vid INT) AS $$
BEGIN
  INSERT INTO fs_orders (note) VALUES ('c');
  vid := SCOPE_IDENTITY();
END;
$$ LANGUAGE plpgsql;
