CREATE OR REPLACE PROCEDURE val_labels ( vn INT, INOUT vs VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_i INT = 1;
BEGIN
  vs := CAST(vs AS VARCHAR(100));
  vs := '';
  WHILE v_i <= vn
  LOOP
    vs := CAST(vs || val_label(v_i) AS VARCHAR(100));
    v_i := v_i + 1;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE  FUNCTION val_label (vn INT) RETURNS CHAR(2) AS $$
BEGIN
  RETURN '<' || CAST(pellador_fit_text(vn % 10, 1, 'varchar') AS VARCHAR(1));
END;
$$ LANGUAGE plpgsql;
 
