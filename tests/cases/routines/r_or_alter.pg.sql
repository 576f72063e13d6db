CREATE OR REPLACE PROCEDURE r_or_alter ( va INT) AS $$ BEGIN va := 2; END;
$$ LANGUAGE plpgsql;