CREATE OR REPLACE PROCEDURE ge_success ( INOUT ve INT, INOUT vn INT, INOUT vstep VARCHAR(20)) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  vstep := CAST(vstep AS VARCHAR(20));
  vstep := 'start';
  UPDATE ge_items SET qty = qty + 1 WHERE qty = 1;
  IF 0 <> 0
  THEN
    vstep := 'failed';
    RETURN;
  END IF;
  vstep := 'updated';
  UPDATE ge_items SET qty = qty + 1 WHERE id = 3;
  ve := 0;
  UPDATE ge_items SET qty = qty + 1 WHERE qty = 2;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  ve := ve + 0; vn := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
