CREATE OR REPLACE PROCEDURE r_nobegin ( vn INT) AS $$
DECLARE v_a INT;
BEGIN
v_a := vn;

END;
$$ LANGUAGE plpgsql;
