ALTER TABLE ad_child  ADD  CONSTRAINT ad_fk_parent FOREIGN KEY(parent_id)
REFERENCES ad_parent (id) NOT VALID;
 
ALTER TABLE ad_child ADD CONSTRAINT ad_ck_qty CHECK (qty > 0) NOT VALID;
 
ALTER TABLE ad_child ADD CONSTRAINT ad_ck_id CHECK ((id > 0));
 
ALTER TABLE ad_child VALIDATE CONSTRAINT ad_ck_id;
 
DROP TABLE IF EXISTS ad_gone;
 
DROP TABLE IF EXISTS "O'Brien";
 
